/*
 * Folds text and prepares names for matching. Each character is decoded from UTF-8, mapped from
 * full-width to ASCII, and case-folded. Each character that is not white space becomes a unit
 * carrying its spellings from the PinyinReader, and the units' spellings are joined into one or
 * two pinyin strings for prefix tests.
 */
#include "search/search_name.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "search/pinyin.h"

namespace atrium {
namespace {

char32_t foldCharacter(char32_t c) {
    // Moves the full-width block onto ASCII, for example U+FF21 'Ａ' to U+0041 'A', which case
    // folding then turns into 'a'.
    if (c >= 0xFF01 && c <= 0xFF5E) c = c - 0xFF01 + 0x21;  // full-width ASCII
    if (c == 0x3000) c = U' ';                              // ideographic space
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

// The joined pinyin of the units, taking spelling `which` where a unit has it (else its first).
std::u32string joined(const std::vector<SearchUnit>& units, std::size_t which) {
    std::u32string out;
    for (const SearchUnit& u : units) {
        if (u.spellings.empty())
            out += u.character;
        else
            out += u.spellings[which < u.spellings.size() ? which : 0];
    }
    return out;
}

}  // namespace

std::u32string foldForSearch(const std::string& utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int32_t>(utf8.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT gives a negative value for a malformed sequence and still advances `i`, so the
        // loop always ends.
        out += foldCharacter(c < 0 ? 0xFFFD : static_cast<char32_t>(c));
    }
    return out;
}

SearchName makeSearchName(const std::string& utf8, PinyinReader& pinyin) {
    SearchName name;
    name.folded = foldForSearch(utf8);
    bool anyVariant = false;
    for (char32_t c : name.folded) {
        // Spaces are kept in `folded` for the text tests but never become units, so "采购 订单"
        // matches "cgdd".
        if (u_isUWhiteSpace(static_cast<UChar32>(c))) continue;
        SearchUnit unit{c, pinyin.spellingsOf(c)};
        anyVariant = anyVariant || unit.spellings.size() > 1;
        name.units.push_back(std::move(unit));
    }
    name.pinyin.push_back(joined(name.units, 0));
    // The second joined form is added only when it can differ from the first.
    if (anyVariant) name.pinyin.push_back(joined(name.units, 1));
    return name;
}

}  // namespace atrium
