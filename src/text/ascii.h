#pragma once
// ASCII letter case for names (INI keys, field and column names). Only A-Z are folded, so in
// UTF-8, where every byte of a multi-byte character is above 0x7F, no part of a Chinese
// character is ever touched.
#include <string>
#include <string_view>

namespace atrium {

inline char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string asciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = asciiLower(c);
    return out;
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

}  // namespace atrium
