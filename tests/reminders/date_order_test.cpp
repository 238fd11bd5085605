// The embedded database compares date columns as dates, as a server does, whatever leading
// zeros the statement writes (the collation DATEORDER of the database extension, declared on
// the date and time columns of the company schema).
#include <gtest/gtest.h>

#include "company_database.h"

using atrium::test::CompanyDatabase;

namespace {

std::string count(CompanyDatabase& c, const std::string& condition) {
    return c.value("select count([ID]) from list_tx where " + condition);
}

void reminderOn(CompanyDatabase& c, const std::string& number, const std::string& date) {
    c.run("insert into list_tx ([提醒编号],[提醒日期],[提醒时间]) values ('" + number + "','" +
          date + "','" + date + "')");
}

}  // namespace

TEST(DateOrder, DatesWithoutLeadingZerosCompareAsDatesOverMonthAndYearBoundaries) {
    CompanyDatabase c;
    reminderOn(c, "day 10", "2026-12-10");
    reminderOn(c, "day 9", "2026-12-9");
    reminderOn(c, "padded 9", "2026-12-09");
    reminderOn(c, "oct 1", "2026-10-1");
    reminderOn(c, "sep 30", "2026-9-30");
    reminderOn(c, "new year", "2027-1-1");
    reminderOn(c, "old year", "2025-12-31");
    struct Case {
        const char* condition;
        const char* count;
    };
    const Case cases[] = {
        // On the 9th a reminder of the 10th is not yet due (as text "2026-12-10" < "2026-12-9").
        {"[提醒日期]<='2026-12-9'", "5"},
        {"[提醒日期]='2026-12-9'", "2"},
        {"[提醒日期]<='2026-9-30'", "2"},  // October 1 is after September 30
        {"[提醒日期]<='2026-10-1'", "3"},
        {"[提醒日期]<='2026-12-31'", "6"},  // January 1 of the next year is after
        {"[提醒日期]>'2026-12-31'", "1"},
        {"[提醒日期]<'2026-1-1'", "1"},
    };
    for (const Case& k : cases) EXPECT_EQ(count(c, k.condition), k.count) << k.condition;
    EXPECT_EQ(c.value("select [提醒编号] from list_tx order by [提醒日期] desc limit 1"),
              "new year");
}

TEST(DateOrder, DateTimesCompareToTheSecondAndADateIsMidnight) {
    CompanyDatabase c;
    c.run(
        "insert into list_tx ([提醒编号],[提醒时间]) values ('a','2026-12-09 07:08:09'),"
        "('b','2026-12-9 23:59:59'),('c','2026-12-10 00:00:00'),('d','2026-12-9')");
    EXPECT_EQ(count(c, "[提醒时间]<='2026-12-09 07:08:09'"), "2");  // a and d (midnight)
    EXPECT_EQ(count(c, "[提醒时间]<='2026-12-9 23:59:59'"), "3");
    EXPECT_EQ(count(c, "[提醒时间]='2026-12-9 00:00:00'"), "1");
    EXPECT_EQ(count(c, "[提醒时间]>'2026-12-09 23:59:59'"), "1");
}

// Texts that are no date sort after every date, and among themselves as bytes.
TEST(DateOrder, TextsThatAreNoDateSortAfterTheDates) {
    CompanyDatabase c;
    c.run(
        "insert into list_tx ([提醒编号],[提醒日期]) values ('x','later'),('y','2026-13-1'),"
        "('z','9999-12-31'),('w','')");
    EXPECT_EQ(count(c, "[提醒日期]<='9999-12-31'"), "1");
    EXPECT_EQ(c.value("select group_concat([提醒编号],'') from (select [提醒编号] from list_tx "
                      "order by [提醒日期])"),
              "zwyx");
}
