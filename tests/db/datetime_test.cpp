/*
 * Checks the date-time helpers as plain functions. formatDateTime writes zero-padded dashed text,
 * and dateAfterDays moves by whole days and writes an unpadded date without the time.
 * formatDateTimeText writes the 年月日 form and drops a midnight time, and parseDateTime reads all of
 * these back. Text that parseDateTime cannot read yields kUnreadableDateTime, which equals
 * 100-01-01 midnight. A long walk feeds each function's output into another to show the forms
 * agree.
 */
#include <gtest/gtest.h>

#include "db/datetime.h"

using namespace atrium;

namespace {

// Builds a DateTime whose time of day defaults to midnight, so at(2024, 3, 5) is 2024-03-05
// 00:00:00.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime{year, month, day, hour, minute, second};
}

}  // namespace

TEST(DateTime, FormatDateTime) {
    const struct {
        DateTime value;
        const char* text;
    } cases[] = {
        {at(2024, 3, 5, 7, 8, 9), "2024-03-05 07:08:09"},
        {at(999, 12, 31, 23, 59, 59), "999-12-31 23:59:59"},
        {at(100, 1, 1), "100-01-01 00:00:00"},
        {at(2024, 12, 31, 0, 0, 0), "2024-12-31 00:00:00"},
    };
    // Month, day and time are padded to two digits but the year is not, so year 999 prints as
    // "999" and year 100 as "100".
    for (const auto& c : cases) EXPECT_EQ(formatDateTime(c.value), c.text);
}

// Results carry no padding and drop the time of day; the steps cross month, year and century ends,
// and the last case walks back 738949 days from 2024-03-05 to year 1.
TEST(DateTime, DateAfterDays) {
    const struct {
        DateTime value;
        int days;
        const char* text;
    } cases[] = {
        {at(2024, 1, 31), 1, "2024-2-1"},
        {at(2024, 1, 31), 0, "2024-1-31"},
        {at(2024, 3, 5, 23, 59, 59), 0, "2024-3-5"},  // the time of day is dropped
        {at(2024, 2, 28), 1, "2024-2-29"},            // leap year
        {at(2023, 2, 28), 1, "2023-3-1"},
        {at(2000, 2, 28), 1, "2000-2-29"},  // divisible by 400: leap
        {at(1900, 2, 28), 1, "1900-3-1"},   // divisible by 100: not leap
        {at(2024, 3, 1), -1, "2024-2-29"},
        {at(2025, 1, 1), -1, "2024-12-31"},
        {at(2024, 12, 31), 1, "2025-1-1"},
        {at(999, 12, 31), 1, "1000-1-1"},
        {at(100, 1, 1), -1, "99-12-31"},
        {at(100, 1, 1), 0, "100-1-1"},
        {at(2024, 1, 1), 366, "2025-1-1"},
        {at(1970, 1, 1), 36525, "2070-1-1"},
        {at(2024, 3, 5), -738949, "1-1-1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dateAfterDays(c.value, c.days), c.text)
            << formatDateTime(c.value) << " + " << c.days;
    }
}

// Only an exact 00:00:00 is left out; one second past midnight prints the full time.
TEST(DateTime, FormatDateTimeTextLeavesOutMidnight) {
    EXPECT_EQ(formatDateTimeText(at(2024, 3, 5, 7, 8, 9)), "2024年3月5日07:08:09");
    EXPECT_EQ(formatDateTimeText(at(2024, 3, 5)), "2024年3月5日");
    EXPECT_EQ(formatDateTimeText(at(2024, 3, 5, 0, 0, 1)), "2024年3月5日00:00:01");
    EXPECT_EQ(formatDateTimeText(at(999, 12, 31, 23, 59, 59)), "999年12月31日23:59:59");
}

// Both written forms are read with or without leading zeros, surrounding spaces are ignored, and
// the 年月日 form takes its time with or without a space before it.
TEST(DateTime, ParseReadsTheShellsForms) {
    const struct {
        const char* text;
        DateTime value;
    } cases[] = {
        {"2024-03-05 07:08:09", at(2024, 3, 5, 7, 8, 9)},
        {"2024-3-5 7:8:9", at(2024, 3, 5, 7, 8, 9)},
        {"2024-3-5", at(2024, 3, 5)},
        {"2024-03-05", at(2024, 3, 5)},
        {"0999-12-31 23:59:59", at(999, 12, 31, 23, 59, 59)},
        {"999-12-31 23:59:59", at(999, 12, 31, 23, 59, 59)},
        {"100-1-1", at(100, 1, 1)},
        {"2024-2-29", at(2024, 2, 29)},
        {"2024年3月5日", at(2024, 3, 5)},
        {"2024年03月05日", at(2024, 3, 5)},
        {"2024年3月5日07:08:09", at(2024, 3, 5, 7, 8, 9)},
        {"2024年3月5日 07:08:09", at(2024, 3, 5, 7, 8, 9)},
        {"2024年3月5日 7:8:9", at(2024, 3, 5, 7, 8, 9)},
        {"  2024-3-5 07:08:09  ", at(2024, 3, 5, 7, 8, 9)},
    };
    for (const auto& c : cases) EXPECT_EQ(parseDateTime(c.text), c.value) << c.text;
}

// Malformed, out-of-range or trailing text never raises an error; it always gives the one
// sentinel, so dateAfterDays on it prints "100-1-1".
TEST(DateTime, ParseGivesYear100ForAnythingElse) {
    const char* unreadable[] = {
        "",
        "abc",
        "   ",
        "2024-2-30",  // no such day
        "2023-2-29",  // not a leap year
        "2024-13-1",  // no such month
        "2024-0-1",
        "0-1-1",              // no year 0
        "2024-3-5 24:00:00",  // hours run to 23
        "2024-3-5 07:60:00",
        "2024-3-5 07:08",    // the time needs its seconds
        "2024-3-507:08:09",  // the dashed form needs a space before the time
        "2024-3-5 07:08:09 x",
        "2024/3/5",
        "2024-3",
        "12024-3-5",
        "2024-003-5",
        "2024年3月5",  // the date part ends in 日
        "2024年3月5日07:08",
        "3月5日",
        "-2024-3-5",
    };
    for (const char* text : unreadable) {
        EXPECT_EQ(parseDateTime(text), kUnreadableDateTime) << text;
    }
    EXPECT_EQ(kUnreadableDateTime, at(100, 1, 1));
    EXPECT_EQ(dateAfterDays(parseDateTime(""), 0), "100-1-1");
    EXPECT_EQ(dateAfterDays(parseDateTime("letters"), 0), "100-1-1");
}

TEST(DateTime, EveryWrittenFormReadsBack) {
    // A walk through four centuries in steps that hit every month, day and time of day.
    DateTime value = at(999, 1, 1, 0, 0, 0);
    // 3000 steps of 53 days are 159000 days, about 435 years, so the walk ends past year 1400 as
    // the last check requires.
    for (int step = 0; step < 3000; ++step) {
        // Each step passes through dateAfterDays and parseDateTime, so the date is already a round
        // trip and at midnight before the time is set.
        value = parseDateTime(dateAfterDays(value, 53));
        value.hour = step % 24;
        value.minute = (step * 7) % 60;
        value.second = (step * 13) % 60;
        // Every fifth value is put back to midnight so the 年月日 form without a time is read back as
        // well.
        if (step % 5 == 0) value.hour = value.minute = value.second = 0;
        ASSERT_EQ(parseDateTime(formatDateTime(value)), value) << formatDateTime(value);
        ASSERT_EQ(parseDateTime(formatDateTimeText(value)), value) << formatDateTimeText(value);
        DateTime midnight = value;
        midnight.hour = midnight.minute = midnight.second = 0;
        // dateAfterDays by zero drops the time, so it must read back as the same day at midnight.
        ASSERT_EQ(parseDateTime(dateAfterDays(value, 0)), midnight);
    }
    EXPECT_GT(value.year, 1400);
}

TEST(DateTime, LocalNowIsAValidDate) {
    // Depends on the system clock; the year bound rejects only a clock set before 2024.
    DateTime now = localNow();
    EXPECT_TRUE(isValidDateTime(now)) << formatDateTime(now);
    EXPECT_GE(now.year, 2024);
}
