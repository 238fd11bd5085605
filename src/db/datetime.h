#pragma once
// Date-time values of the shell and their texts. Three text forms exist:
//   formatDateTime      2024-03-05 07:08:09   (statements, server clock)
//   dateAfterDays       2024-3-5              (dates shown and compared, no leading zeros)
//   formatDateTimeText  2024年3月5日07:08:09    (how readField gives a database date-time; the
//                                             time of day only when it is not midnight)
// parseDateTime reads all three; any other text reads as 1 January 100, 00:00:00.
#include <string>
#include <string_view>

namespace atrium {

// A calendar date (proleptic Gregorian) with a time of day, to the second.
struct DateTime {
    int year = 100;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The value an unreadable text reads as: 100-01-01 00:00:00.
inline constexpr DateTime kUnreadableDateTime{};

// Year without leading zeros, the rest with two digits: "2024-03-05 07:08:09".
std::string formatDateTime(const DateTime& value);

// The date `days` calendar days later (earlier when negative), written without leading zeros
// and without the time of day: "2024-3-5".
std::string dateAfterDays(const DateTime& value, int days);

// The database date-time text: "2024年3月5日" followed directly by "HH:MM:SS" when the time of
// day is not midnight.
std::string formatDateTimeText(const DateTime& value);

// Reads the three forms above (numbers with or without leading zeros; after "日" the time may
// follow directly or after spaces; a missing time is midnight). Surrounding spaces are ignored.
// Any other text, or a date that does not exist (2024-2-30), gives kUnreadableDateTime.
DateTime parseDateTime(std::string_view text);

// True for a date that exists in years 1 to 9999 with a time of day from 00:00:00 to 23:59:59.
bool isValidDateTime(const DateTime& value);

// The workstation's clock in local time.
DateTime localNow();

}  // namespace atrium
