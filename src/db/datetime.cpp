/*
 * Converts between DateTime values and their three text forms and shifts dates by whole days.
 * Parsing trims the text, then tries the dashed reader and then the Chinese reader, each with a
 * fresh Reader and value, and keeps a result only if isValidDateTime accepts it. Day arithmetic
 * runs through day counts since 1970-01-01, which avoids time_t and works for any year. localNow
 * reads the system clock through the C time functions.
 */
#include "db/datetime.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "db/trim.h"

namespace atrium {
namespace {

bool isLeapYear(int64_t year) {
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int64_t year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms);
// valid far beyond years 1 to 9999, unlike time_t conversions.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    // Years are counted from March, so the leap day falls at the end of a year; 2024-02-10 belongs
    // to year 2023 here.
    year -= month <= 2;
    // Floors the division for negative years, which plain integer division would round toward
    // zero.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // Day of the March-based year: March 1 gives 0, February 1 gives (153*11+2)/5 = 337. Tracing
    // 1970-01-01: year 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 4*146097 +
    // 135080 - 719468 = 0.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(int64_t days, int64_t& year, int64_t& month, int64_t& day) {
    // Moves the epoch to 0000-03-01 so the era arithmetic below works on a March-based count.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    // monthIndex counts from March, so 10 and 11 are January and February, which also move to the
    // next calendar year.
    month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    year = yearOfEra + era * 400 + (month <= 2);
}

// A left-to-right reader over the text being parsed.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ == text_.size(); }

    // A number of 1 to maxDigits decimal digits.
    bool number(int maxDigits, int& value) {
        // Reads at most maxDigits digits, so a year "20245" stops after 2024 and the following
        // literal check fails on '5'; false when no digit is present.
        size_t start = pos_;
        value = 0;
        while (pos_ < text_.size() && pos_ - start < static_cast<size_t>(maxDigits) &&
               text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
        }
        return pos_ > start;
    }

    bool literal(std::string_view piece) {
        // At the end of the text substr gives an empty view, which differs from any non-empty
        // piece, so this fails instead of throwing.
        if (text_.substr(pos_, piece.size()) != piece) return false;
        pos_ += piece.size();
        return true;
    }

    int spaces() {
        int count = 0;
        while (literal(" ")) ++count;
        return count;
    }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

bool readTime(Reader& in, DateTime& value) {
    // Each part takes one or two digits, so "7:8:9" is accepted.
    return in.number(2, value.hour) && in.literal(":") && in.number(2, value.minute) &&
           in.literal(":") && in.number(2, value.second);
}

// 2024-3-5 or 2024-03-05, optionally followed by spaces and the time of day.
bool readDashedForm(Reader& in, DateTime& value) {
    if (!(in.number(4, value.year) && in.literal("-") && in.number(2, value.month) &&
          in.literal("-") && in.number(2, value.day)))
        return false;
    if (in.atEnd()) return true;
    // The dashed form needs at least one space before the time, so "2024-3-5T07:08:09" is
    // rejected.
    return in.spaces() > 0 && readTime(in, value) && in.atEnd();
}

// 2024年3月5日, optionally followed (directly or after spaces) by the time of day.
bool readChineseForm(Reader& in, DateTime& value) {
    // The characters are compared as UTF-8 bytes, so the text must be UTF-8.
    if (!(in.number(4, value.year) && in.literal("年") && in.number(2, value.month) &&
          in.literal("月") && in.number(2, value.day) && in.literal("日")))
        return false;
    // Zero or more spaces are allowed here, unlike the dashed form.
    in.spaces();
    if (in.atEnd()) return true;
    return readTime(in, value) && in.atEnd();
}

}  // namespace

bool isValidDateTime(const DateTime& value) {
    // month is range-checked before daysInMonth runs, so its table is never indexed outside 1 to
    // 12.
    return value.year >= 1 && value.year <= 9999 && value.month >= 1 && value.month <= 12 &&
           value.day >= 1 && value.day <= daysInMonth(value.year, value.month) && value.hour >= 0 &&
           value.hour <= 23 && value.minute >= 0 && value.minute <= 59 && value.second >= 0 &&
           value.second <= 59;
}

std::string formatDateTime(const DateTime& value) {
    char text[64];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", value.year, value.month,
                  value.day, value.hour, value.minute, value.second);
    return text;
}

std::string dateAfterDays(const DateTime& value, int days) {
    int64_t year = 0, month = 0, day = 0;
    // Example: 2024-02-28 plus 2 days gives "2024-3-1", counting the leap day.
    civilFromDays(daysFromCivil(value.year, value.month, value.day) + days, year, month, day);
    char text[64];
    std::snprintf(text, sizeof text, "%lld-%lld-%lld", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day));
    return text;
}

std::string formatDateTimeText(const DateTime& value) {
    char text[96];
    // Midnight omits the time, so "2024年3月5日" reads back through parseDateTime as the same value.
    if (value.hour == 0 && value.minute == 0 && value.second == 0) {
        std::snprintf(text, sizeof text, "%d年%d月%d日", value.year, value.month, value.day);
    } else {
        std::snprintf(text, sizeof text, "%d年%d月%d日%02d:%02d:%02d", value.year, value.month,
                      value.day, value.hour, value.minute, value.second);
    }
    return text;
}

DateTime parseDateTime(std::string_view text) {
    text = trimBlanks(text);
    for (auto* form : {readDashedForm, readChineseForm}) {
        // Each attempt starts from zeroed date fields and a midnight time, so a missing time reads
        // as midnight and nothing carries over from a failed form.
        DateTime value{.year = 0, .month = 0, .day = 0};
        Reader in(text);
        // "2024-2-30" reads in the dashed form but fails validation, then fails the Chinese form
        // at '-', giving kUnreadableDateTime.
        if (form(in, value) && isValidDateTime(value)) return value;
    }
    return kUnreadableDateTime;
}

DateTime localNow() {
    std::time_t seconds = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct, so concurrent calls do not share the C library's
    // static result.
    localtime_r(&seconds, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace atrium
