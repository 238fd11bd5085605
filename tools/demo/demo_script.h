#pragma once
// The demo database is written as SQL scripts in UTF-8. These helpers turn a script into the
// statements that are sent one by one to the driver (it runs one statement per call).
#include <string>
#include <string_view>
#include <vector>

#include "db/datetime.h"

namespace atrium::demo {

// Splits a script at every ";" that stands outside a quoted text ('...') and outside a
// bracketed name ([...]). "--" comments up to the end of their line are dropped; statements
// are trimmed and empty ones left out.
std::vector<std::string> splitSqlScript(std::string_view script);

// Replaces the date markers of a script with texts of the database clock `now`, so that the
// demo documents and reminders fall on the day the database is made:
//   {{date}}  {{date-7}}  {{date+3}}   the date N days from now, "2024-3-5" (no leading
//                                      zeros: the form the shell compares dates with)
//   {{time}}  {{time-90}}              the date-time N minutes from now, "2024-03-05 07:08:09"
// Throws std::invalid_argument for a marker of another form.
std::string expandDateMarkers(std::string_view script, const DateTime& now);

// The date-time `minutes` minutes after `value` (before it when negative).
DateTime addMinutes(const DateTime& value, long long minutes);

}  // namespace atrium::demo
