#pragma once
// The collation DATEORDER: orders year-month-day and date-time texts ("2026-12-9",
// "2026-12-09 07:08:09") as the dates they name, the way a server compares date columns, so a
// statement comparing a date column with a date written without leading zeros gives the
// server's answer. A date without a time of day is midnight. Texts that are no such date sort
// after every date, among themselves byte by byte.
namespace atrium::sqlite_ext {

inline constexpr char kDateCollationName[] = "DATEORDER";

// Negative, zero or positive as the first text orders before, with or after the second (the
// shape of a SQLite collation; `unused` is its user data).
int compareDateTexts(void* unused, int lengthA, const void* a, int lengthB, const void* b);

}  // namespace atrium::sqlite_ext
