#pragma once
// A name prepared for searching: its characters folded (letter case ignored, full-width letters
// and digits as ASCII) and, for each character that is not white space, its spellings (the
// pinyin of a Chinese character; a Chinese character with no known reading, and every other
// character, stand for themselves only).
#include <string>
#include <vector>

namespace atrium {

class PinyinReader;

struct SearchUnit {
    char32_t character = 0;                 // folded
    std::vector<std::u32string> spellings;  // pinyin; empty for any other character
};

struct SearchName {
    std::u32string folded;               // the whole name, folded
    std::vector<SearchUnit> units;       // the characters that are not white space
    std::vector<std::u32string> pinyin;  // the units' first spellings joined ("caigoudingdan"),
                                         // and with "v" for ü when that differs
};

// Folds a text the way names and typed text are compared: case folding, full-width ASCII
// (U+FF01 to U+FF5E) as ASCII, the ideographic space as a space. Invalid UTF-8 bytes become
// U+FFFD.
std::u32string foldForSearch(const std::string& utf8);

SearchName makeSearchName(const std::string& utf8, PinyinReader& pinyin);

}  // namespace atrium
