/*
 * Removes duplicate gathered entries and sorts matches by tier, use count, last use and gathered
 * position. A name that is not a match is left out, and an empty query keeps only entries that
 * have been used.
 */
#include "search/ranking.h"

#include <algorithm>
#include <set>
#include <utility>

namespace atrium {
namespace {

struct Ranked {
    int tier;
    int64_t count;
    int64_t lastUsed;
    std::size_t position;
};

bool better(const Ranked& a, const Ranked& b) {
    if (a.tier != b.tier) return a.tier < b.tier;
    if (a.count != b.count) return a.count > b.count;
    if (a.lastUsed != b.lastUsed) return a.lastUsed > b.lastUsed;
    // Positions are unique, so this final tie-break makes the order total and the result of the
    // unstable sort fixed.
    return a.position < b.position;
}

}  // namespace

std::vector<std::size_t> firstOfEach(const std::vector<EntryIdentity>& entries) {
    std::set<std::string> names;
    std::set<std::pair<std::string, std::string>> modules;
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const EntryIdentity& e = entries[i];
        if (e.moduleId) {
            // An entry with an id is dropped only when the same (name, id) pair was seen before.
            if (!modules.emplace(e.name, *e.moduleId).second) continue;
        } else if (names.count(e.name)) {
            continue;
        }
        // Every kept name is recorded, including those with an id. An id-less entry after "X#5" is
        // dropped, but an "X#5" after an id-less "X" is kept.
        names.insert(e.name);
        kept.push_back(i);
    }
    return kept;
}

std::vector<std::size_t> rankEntries(const std::vector<SearchName>& names,
                                     const std::vector<Usage>& usage, const SearchQuery& query) {
    std::vector<Ranked> found;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Names past the end of `usage` get a value-initialised Usage.
        const Usage used = i < usage.size() ? usage[i] : Usage{};
        if (query.text.empty()) {
            // With nothing typed, every listed entry shares tier 0, so use count and recency alone
            // decide the order.
            if (used.count > 0) found.push_back({0, used.count, used.lastUsed, i});
            continue;
        }
        if (const auto tier = matchTier(names[i], query))
            found.push_back({static_cast<int>(*tier), used.count, used.lastUsed, i});
    }
    std::sort(found.begin(), found.end(), better);
    std::vector<std::size_t> order;
    order.reserve(found.size());
    for (const Ranked& r : found) order.push_back(r.position);
    return order;
}

}  // namespace atrium
