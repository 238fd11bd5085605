/*
 * Orders texts for the DATEORDER collation. readDate parses each text with a Reader into a
 * seven-part key, from year down to nanoseconds, rejecting impossible months, days and times. Two
 * dates compare part by part, and a date sorts before any text that is not one. Two non-dates
 * compare byte by byte, the shorter first when one is a prefix of the other.
 */
#include "date_collation.h"

#include <array>
#include <cstring>
#include <optional>
#include <string_view>

namespace atrium::sqlite_ext {
namespace {

// Year, month, day, hour, minute, second and the fraction digits' value in nanoseconds.
using DateKey = std::array<long long, 7>;

// A Reader walks the text once. Each call consumes only what it accepts, so a failed take leaves
// the position for the next alternative.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool atEnd() const { return at_ == text_.size(); }
    bool take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // One to `maxDigits` decimal digits.
    std::optional<long long> number(size_t maxDigits) {
        long long value = 0;
        size_t digits = 0;
        // Reading stops after maxDigits digits: "20261-1-1" read with 4 gives 2026 and leaves "1"
        // where the separator should be, so the text is no date.
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && digits < maxDigits) {
            value = value * 10 + (text_[at_++] - '0');
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        return value;
    }
    // Fraction digits as nanoseconds (digits beyond nine are read and ignored).
    long long fraction() {
        long long nanos = 0;
        int digits = 0;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            if (digits < 9) nanos = nanos * 10 + (text_[at_] - '0'), ++digits;
            ++at_;
        }
        // Fractions are padded to nine places so different lengths compare as values: ".5" gives
        // 500000000 and ".123" gives 123000000.
        for (; digits < 9; ++digits) nanos *= 10;
        return nanos;
    }

  private:
    std::string_view text_;
    size_t at_ = 0;
};

bool isLeapYear(long long y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

long long daysInMonth(long long y, long long m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must already be 1 to 12; readDate checks the month before calling this, because the ||
    // stops at the first failing test.
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

// "Y-M-D" or "Y/M/D", then optionally " " or "T" and "H:M" with optional ":S" and ".fraction".
std::optional<DateKey> readDate(std::string_view text) {
    Reader r(text);
    DateKey key{};
    auto year = r.number(4);
    // The separator after the year must appear again after the month, so "2026-12/9" is no date.
    char separator = r.take('-') ? '-' : (r.take('/') ? '/' : 0);
    if (!year || separator == 0) return std::nullopt;
    auto month = r.number(2);
    if (!month || !r.take(separator)) return std::nullopt;
    auto day = r.number(2);
    if (!day || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month))
        return std::nullopt;
    key[0] = *year, key[1] = *month, key[2] = *day;
    // A date alone keeps the time parts at zero, which is midnight.
    if (r.atEnd()) return key;
    if (!r.take(' ') && !r.take('T')) return std::nullopt;
    auto hour = r.number(2);
    if (!hour || !r.take(':')) return std::nullopt;
    auto minute = r.number(2);
    if (!minute) return std::nullopt;
    std::optional<long long> second = 0;
    // Seconds are optional ("07:08" has 0 seconds), but a ":" with no digits after it rejects the
    // text.
    if (r.take(':')) second = r.number(2);
    if (!second || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    key[3] = *hour, key[4] = *minute, key[5] = *second;
    if (r.take('.')) key[6] = r.fraction();
    if (!r.atEnd()) return std::nullopt;
    return key;
}

int sign(long long value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

int compareBytes(std::string_view a, std::string_view b) {
    const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (c != 0) return c;
    // When one text is a prefix of the other, the shorter sorts first: "ab" before "abc".
    return sign(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
}

}  // namespace

int compareDateTexts(void* unused, int lengthA, const void* a, int lengthB, const void* b) {
    const std::string_view textA(static_cast<const char*>(a), static_cast<size_t>(lengthA));
    const std::string_view textB(static_cast<const char*>(b), static_cast<size_t>(lengthB));
    const std::optional<DateKey> dateA = readDate(textA);
    const std::optional<DateKey> dateB = readDate(textB);
    if (dateA && dateB) {
        for (size_t i = 0; i < dateA->size(); ++i)
            if ((*dateA)[i] != (*dateB)[i]) return sign((*dateA)[i] - (*dateB)[i]);
        return 0;
    }
    // A date against a text that is no date: the date sorts first.
    if (dateA) return -1;
    if (dateB) return 1;
    return compareBytes(textA, textB);
}

}  // namespace atrium::sqlite_ext
