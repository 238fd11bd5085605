// The unread count, the pop-up call and the reminder list on a real SQLite file through the
// real driver, with real widgets offscreen.
#include "reminders/reminder_panel.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "company/row_ops.h"
#include "company_database.h"
#include "demo/demo_script.h"

using namespace atrium;
using Statements = std::vector<std::string>;

namespace {

struct PanelFixture {
    test::CompanyDatabase company;
    DateTime now = serverNow(company.connection());
    std::vector<std::string> shown;  // the counts shown and the pop-ups, in order
    QTreeWidget list;

    PanelFixture() {
        list.setHeaderLabels({QStringLiteral("提醒标题"), QStringLiteral("发起人")});
        company.logIn("zhang");
    }
    // A reminder due `minutes` from the server's now (negative: already due), on the date
    // `dayOffset` days from today.
    void reminder(const std::string& number, long long minutes, int dayOffset = 0) {
        company.run(
            "insert into list_tx ([提醒编号],[提醒标题],[发起人],[提醒日期],[提醒时间]) values ('" +
            number + "','标题" + number + "','manager','" + dateAfterDays(now, dayOffset) + "','" +
            formatDateTime(demo::addMinutes(now, minutes)) + "')");
    }
    // `state` nullptr: the row has no [接收状态] at all.
    void recipient(const std::string& number, const std::string& account, const char* state = "N") {
        company.run("insert into list_tx_js ([提醒编号],[提醒用户],[接收状态]) values ('" + number +
                    "','" + account + "'," +
                    (state ? "'" + std::string(state) + "'" : std::string("null")) + ")");
    }
    ReminderContext context(const std::string& account, int kind = 0) {
        return {account, kind, [this] { shown.push_back("pop-up"); },
                [this](const std::string& count) { shown.push_back(count); }};
    }
    std::vector<std::string> listedTitles() {
        std::vector<std::string> titles;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            titles.push_back(list.topLevelItem(row)->text(1).toStdString());
        return titles;
    }
};

}  // namespace

TEST(UnreadCount, CountsDueUnreadRemindersOfTheUserOnTheServersClock) {
    PanelFixture f;
    f.reminder("due", -10);
    f.recipient("due", "zhang");
    f.reminder("later today", 10);  // today, but its time has not come
    f.recipient("later today", "zhang");
    f.reminder("tomorrow", -600, 1);  // tomorrow, whatever its time
    f.recipient("tomorrow", "zhang");
    f.reminder("yesterday", -1440, -1);
    f.recipient("yesterday", "zhang");
    f.reminder("read", -10);
    f.recipient("read", "zhang", "Y");
    f.reminder("two users", -5);
    f.recipient("two users", "zhang");
    f.recipient("two users", "li");
    f.reminder("other user", -5);
    f.recipient("other user", "li");
    // Only exactly "Y" is received: no state at all, an empty one or a small "y" is unread.
    f.reminder("no state", -5);
    f.recipient("no state", "zhang", nullptr);
    f.reminder("empty state", -5);
    f.recipient("empty state", "zhang", "");
    f.reminder("small y", -5);
    f.recipient("small y", "zhang", "y");

    EXPECT_EQ(countDueUnreadReminders(f.company.connection(), f.context("zhang")), 6);
    EXPECT_EQ(countDueUnreadReminders(f.company.connection(), f.context("li")), 2);
    EXPECT_EQ(countDueUnreadReminders(f.company.connection(), f.context("wang")), 0);
}

TEST(UnreadCount, TheStatementUsesTheServersDateAndTimeAndTheKindsDelimiter) {
    PanelFixture f;
    f.company.markTrace();
    countDueUnreadReminders(f.company.connection(), f.context("zhang", 5));
    const Statements sent = f.company.statements();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], "select now()");
    const DateTime now = serverNow(f.company.connection());
    // The server's date and stamp of that moment (the clock may have moved on since).
    const std::string expectedStart =
        "select count(list_tx.[ID]) from list_tx , list_tx_js where list_tx.[提醒编号]= "
        "list_tx_js.[提醒编号] and list_tx_js.[提醒用户]='zhang' and (list_tx_js.[接收状态] is "
        "null "
        "or list_tx_js.[接收状态]<>'Y') and list_tx.[提醒日期]<=#" +
        dateAfterDays(now, 0) + "# and list_tx.[提醒时间]<=#";
    EXPECT_EQ(sent[1].substr(0, expectedStart.size()), expectedStart) << sent[1];
    EXPECT_EQ(sent[1].substr(sent[1].size() - 2), "#;");
}

TEST(UnreadCount, ShowsTheCountAndCallsThePopupOnlyAboveZero) {
    PanelFixture f;
    EXPECT_EQ(refreshUnreadCount(f.company.connection(), f.context("zhang")), "0");
    EXPECT_EQ(f.shown, Statements{"0"});

    f.reminder("a", -1);
    f.recipient("a", "zhang");
    f.reminder("b", -1);
    f.recipient("b", "zhang");
    EXPECT_EQ(refreshUnreadCount(f.company.connection(), f.context("zhang")), "2");
    EXPECT_EQ(f.shown, (Statements{"0", "2", "pop-up"}));  // the count first, then the pop-up

    // A rejected count query reads as 0: no pop-up.
    f.company.run("alter table list_tx_js rename to list_tx_js_gone");
    EXPECT_EQ(refreshUnreadCount(f.company.connection(), f.context("zhang")), "0");
    EXPECT_EQ(f.shown, (Statements{"0", "2", "pop-up", "0"}));
}

TEST(ReminderList, AllOrUnreadOnlyInAscendingIdUpToTheLimit) {
    PanelFixture f;
    // 2 is received, 3 has no state at all (unread), 7 is due tomorrow (listed all the same).
    for (const char* n : {"1", "2", "3", "4", "5", "6", "7"}) {
        f.reminder(n, -1, std::string(n) == "7" ? 1 : 0);
        const std::string number = n;
        f.recipient(n, "zhang", number == "2" ? "Y" : number == "3" ? nullptr : "N");
    }
    f.reminder("other", -1);
    f.recipient("other", "li");

    f.company.markTrace();
    refreshReminderList(f.company.connection(), &f.list, false, "10", "zhang");
    EXPECT_EQ(f.listedTitles(),
              (Statements{"标题1", "标题2", "标题3", "标题4", "标题5", "标题6", "标题7"}));
    const Statements sent = f.company.statements();
    const std::string listQuery =
        "select list_tx.* from list_tx,list_tx_js where list_tx.[提醒编号]=list_tx_js.[提醒编号] "
        "and list_tx_js.[提醒用户]='zhang' order by list_tx.[ID]";
    EXPECT_NE(std::find(sent.begin(), sent.end(), listQuery), sent.end());

    refreshReminderList(f.company.connection(), &f.list, true, "5", "zhang");
    EXPECT_EQ(f.listedTitles(), (Statements{"标题1", "标题3", "标题4", "标题5", "标题6"}));
    EXPECT_EQ(f.list.topLevelItem(0)->text(0), "1");
    EXPECT_EQ(f.list.topLevelItem(0)->icon(0).isNull(), false);  // row icon 24
}
