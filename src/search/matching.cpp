/*
 * Grades how well a typed query matches a prepared name. The cheap text tests (exact, prefix,
 * written-out pinyin prefix) run first. A pass over the units then rules out pinyin matching when
 * no unit can take the first typed character. Otherwise a memoised search over the units decides
 * Initials, then Contained, then PinyinInside, in the order the tiers rank. The memo table is a
 * thread-local vector that each matcher resets, so matching a name allocates nothing once the
 * vector has grown.
 */
#include "search/matching.h"

#include <unicode/uchar.h>

#include <cstdint>
#include <vector>

namespace atrium {
namespace {

bool isSpace(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

bool startsWith(const std::u32string& text, const std::u32string& part) {
    return text.size() >= part.size() && text.compare(0, part.size(), part) == 0;
}

// Which (unit, query position) pairs can finish the query: each unit from `unit` on takes its
// own character or a non-empty beginning of one of its spellings, the units one after the
// other, until the query is used up.
class UnitMatcher {
  public:
    UnitMatcher(const std::vector<SearchUnit>& units, const std::u32string& query,
                std::vector<int8_t>& known)
        : units_(units), query_(query), width_(query.size() + 1), known_(known) {
        // The table has one slot per (unit, query position) pair, including the end positions, and
        // every slot starts as -1 (unknown).
        known_.assign((units.size() + 1) * width_, kUnknown);
    }

    // A slot's answer does not depend on the starting unit, so calls from different starting units
    // on one matcher share the table.
    bool from(std::size_t unit) { return finishes(unit, 0); }

  private:
    static constexpr int8_t kUnknown = -1;

    bool finishes(std::size_t unit, std::size_t at) {
        // The query is checked before the units, so a query that ends exactly at the last unit
        // still counts as finished.
        if (at == query_.size()) return true;
        if (unit == units_.size()) return false;
        int8_t& known = known_[unit * width_ + at];
        // Each pair is computed at most once. This keeps the search polynomial even though every
        // prefix length of every spelling branches.
        if (known == kUnknown) known = step(unit, at) ? 1 : 0;
        return known == 1;
    }

    bool step(std::size_t unit, std::size_t at) {
        const SearchUnit& u = units_[unit];
        // The unit can take its own character, for example "订" typed as itself in "cg订单".
        if (query_[at] == u.character && finishes(unit + 1, at + 1)) return true;
        for (const std::u32string& spelling : u.spellings) {
            std::size_t n = 0;
            // Tries every non-empty prefix of each spelling as far as the query agrees. For 采购订单
            // and "cgdd", "c" of "cai" hands position 1 to 购, whose "g" hands position 2 to 订, and
            // so on.
            while (n < spelling.size() && at + n < query_.size() && query_[at + n] == spelling[n]) {
                ++n;
                if (finishes(unit + 1, at + n)) return true;
            }
        }
        return false;
    }

    const std::vector<SearchUnit>& units_;
    const std::u32string& query_;
    std::size_t width_;
    std::vector<int8_t>& known_;
};

// Whether any unit can take the first typed character at all (most names cannot).
bool anyUnitTakes(const std::vector<SearchUnit>& units, char32_t first) {
    for (const SearchUnit& u : units) {
        if (u.character == first) return true;
        for (const std::u32string& spelling : u.spellings)
            if (spelling[0] == first) return true;
    }
    return false;
}

}  // namespace

SearchQuery makeSearchQuery(const std::string& typed) {
    SearchQuery q;
    const std::u32string folded = foldForSearch(typed);
    std::size_t first = 0;
    std::size_t last = folded.size();
    while (first < last && isSpace(folded[first])) ++first;
    while (last > first && isSpace(folded[last - 1])) --last;
    q.text = folded.substr(first, last - first);
    for (char32_t c : q.text)
        if (!isSpace(c)) q.compact += c;
    return q;
}

std::optional<MatchTier> matchTier(const SearchName& name, const SearchQuery& query) {
    // A trimmed, non-empty text always holds a non-space character, so `compact` below is
    // non-empty and its first character can be read.
    if (query.text.empty()) return std::nullopt;
    // The exact and prefix tests use `text`, which keeps its inner spaces; the pinyin tests use
    // `compact`.
    if (name.folded == query.text) return MatchTier::Exact;
    if (startsWith(name.folded, query.text)) return MatchTier::Prefix;
    for (const std::u32string& pinyin : name.pinyin)
        if (startsWith(pinyin, query.compact)) return MatchTier::Prefix;
    // When no unit can start the match, neither Initials nor PinyinInside is possible, so only
    // containment is left to test.
    if (!anyUnitTakes(name.units, query.compact[0]))
        return name.folded.find(query.text) != std::u32string::npos
                   ? std::optional(MatchTier::Contained)
                   : std::nullopt;
    thread_local std::vector<int8_t> known;  // reused: no allocation per name
    UnitMatcher units(name.units, query.compact, known);
    if (units.from(0)) return MatchTier::Initials;
    if (name.folded.find(query.text) != std::u32string::npos) return MatchTier::Contained;
    // Starting from unit 0 was already tried above; later starting units give the weakest tier.
    for (std::size_t i = 1; i < name.units.size(); ++i)
        if (units.from(i)) return MatchTier::PinyinInside;
    return std::nullopt;
}

}  // namespace atrium
