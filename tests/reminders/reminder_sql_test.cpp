/*
 * Checks the string builders behind the reminders without any database: the list query in its
 * unread-only and its full form, the due-unread count query around a caller-given delimiter, and
 * the timer interval parsed from a period in minutes. Whole texts are compared, so a change of
 * spacing or clause order in a builder shows here.
 */
#include "reminders/reminder_sql.h"

#include <gtest/gtest.h>

using namespace atrium;

TEST(ReminderSql, ListQueryInItsTwoForms) {
    EXPECT_EQ(
        reminderListQuery("zhang", true, "10"),
        "select list_tx.* from list_tx,list_tx_js where list_tx.[提醒编号]=list_tx_js.[提醒编号] "
        "and list_tx_js.[提醒用户]='zhang' and (list_tx_js.[接收状态] is null or "
        "list_tx_js.[接收状态]<>'Y') order by list_tx.[ID] limit 10 offset 0");
    // An apostrophe in the account is doubled inside the quoted literal, and without the
    // unread-only flag the receipt-state clause is left out.
    EXPECT_EQ(
        reminderListQuery("o'neil", false, "5"),
        "select list_tx.* from list_tx,list_tx_js where list_tx.[提醒编号]=list_tx_js.[提醒编号] "
        "and list_tx_js.[提醒用户]='o''neil' order by list_tx.[ID] limit 5 offset 0");
}

TEST(ReminderSql, CountQueryWithTheDelimiterOfTheDatabaseKind) {
    EXPECT_EQ(dueUnreadCountQuery("zhang", "2024-3-5", "2024-03-05 07:08:09", "#"),
              "select count(list_tx.[ID]) from list_tx , list_tx_js where list_tx.[提醒编号]= "
              "list_tx_js.[提醒编号] and list_tx_js.[提醒用户]='zhang' and "
              "(list_tx_js.[接收状态] is null or list_tx_js.[接收状态]<>'Y') and "
              "list_tx.[提醒日期]<=#2024-3-5# and "
              "list_tx.[提醒时间]<=#2024-03-05 07:08:09#;");
    // With a quote as delimiter both bounds come out as quoted literals; only that tail of the
    // query is checked.
    EXPECT_NE(
        dueUnreadCountQuery("zhang", "2024-3-5", "2024-03-05 07:08:09", "'")
            .find("list_tx.[提醒日期]<='2024-3-5' and list_tx.[提醒时间]<='2024-03-05 07:08:09';"),
        std::string::npos);
}

TEST(ReminderSql, RefreshIntervalFromThePeriodInMinutes) {
    struct Case {
        const char* period;
        int ms;
    };
    // Empty, unparsable, zero and negative periods fall back to 300000. Results are not always the
    // exact product with 60000: 1.3 gives 77999 rather than 78000 and 0.02 gives 1199, so a change
    // in rounding shows here.
    const Case cases[] = {
        {"", 300000},
        {"0", 300000},
        {"-2", 300000},
        {"abc", 300000},
        {"0.5", 30000},
        {"1.3", 77999},
        {"5", 300000},
        {"10", 600000},
        {"0.0000001", 300000},  // not above the smallest difference counted
        // Periods that would give less than a second give one second.
        {"0.000001", 1000},
        {"0.0001", 1000},
        {"0.01", 1000},
        {"0.0000002", 1000},
        {"0.0166", 1000},
        {"0.0167", 1001},
        {"0.02", 1199},
    };
    for (const Case& c : cases) EXPECT_EQ(reminderIntervalMs(c.period), c.ms) << c.period;
}
