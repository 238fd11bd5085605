/*
 * Reads numbers leniently from the front of a text, giving 0 rather than failing, and compares
 * them within a fixed tolerance.
 */
#include "text/number.h"

#include <charconv>
#include <cmath>

namespace atrium {

double readNumber(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    // The start is taken after the blanks, so a sign is part of the text handed to from_chars.
    size_t start = at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
    }
    // A lone sign or point such as "-" or "." has no digits and reads as 0.
    if (digits == 0) return 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        size_t mark = at++;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        size_t expDigits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++expDigits;
        // An 'e' without digits after it is left out of the number: "12e" and "12e+" read as 12.
        if (expDigits == 0) at = mark;
    }
    // from_chars reads the C form whatever the program's locale; it takes no leading '+'.
    std::string_view number = text.substr(start, at - start);
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    // A text out of double's range, such as "1e999", leaves value at 0; any non-finite result also
    // reads as 0.
    return std::isfinite(value) ? value : 0;
}

long long readWholeNumber(std::string_view text) {
    double v = std::trunc(readNumber(text));
    // Values beyond about ±9.2e18 would overflow the cast, so they read as 0; "3.9" gives 3 and
    // "-3.9" gives -3.
    if (v >= 9.2e18 || v <= -9.2e18) return 0;
    return static_cast<long long>(v);
}

bool sameNumber(double a, double b) {
    return std::fabs(a - b) <= 0.0000001;
}

}  // namespace atrium
