#pragma once
#include <string_view>

namespace atrium {

// The text without the blanks (spaces, tabs, line ends) around it; drivers pad CHAR columns.
inline std::string_view trimBlanks(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r\n";
    size_t begin = text.find_first_not_of(kBlank);
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(kBlank) - begin + 1);
}

}  // namespace atrium
