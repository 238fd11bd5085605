// The reminder viewer and the reminder notice of the replacement components, in process, on a
// real SQLite file through the real driver (the components borrow the connection's ODBC handle
// as they borrow the shell's).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTreeWidget>
#include <map>

#include "company/row_ops.h"
#include "company_database.h"
#include "demo/demo_script.h"
#include "reminder_notice.h"
#include "reminder_store.h"
#include "reminder_viewer_dialog.h"
#include "reminders/reminder_panel.h"

using namespace atrium;
using namespace atrium::component;
using Rows = std::vector<std::vector<std::string>>;

namespace {

struct ViewerFixture {
    test::CompanyDatabase company;
    DateTime now = serverNow(company.connection());
    SQLHDBC handle = company.connection().nativeHandle();

    ViewerFixture() {
        reminder("older", -30, 0);
        reminder("newer", -10, 0);
        reminder("read", -20, 0);
        reminder("tomorrow", 24 * 60, 1);
        for (const char* n : {"older", "newer", "tomorrow"}) recipient(n, "zhang", "N");
        recipient("read", "zhang", "Y");
        recipient("older", "li", "N");
    }
    void reminder(const std::string& n, long long minutes, int days) {
        company.run(
            "insert into list_tx ([提醒编号],[提醒标题],[提醒内容],[发起人],[提醒日期],[提醒时间]) "
            "values ('" +
            n + "','标题" + n + "','内容" + n + "','manager','" + dateAfterDays(now, days) + "','" +
            formatDateTime(demo::addMinutes(now, minutes)) + "')");
    }
    // `state` nullptr: the row has no [接收状态] at all.
    void recipient(const std::string& n, const std::string& account, const char* state) {
        company.run("insert into list_tx_js ([提醒编号],[提醒用户],[接收状态]) values ('" + n +
                    "','" + account + "'," +
                    (state ? "'" + std::string(state) + "'" : std::string("null")) + ")");
    }
    Rows states() {
        return company.rows(
            "select [提醒编号],[提醒用户],[接收状态] from list_tx_js order by "
            "[提醒用户],[提醒编号]");
    }
};

std::vector<std::string> numbers(const std::vector<Reminder>& reminders) {
    std::vector<std::string> result;
    for (const Reminder& r : reminders) result.push_back(r.number);
    return result;
}

}  // namespace

TEST(ReminderViewer, ListsTheUsersRemindersUnreadFirstLatestFirst) {
    ViewerFixture f;
    const auto reminders = loadReminders(f.handle, "zhang");
    EXPECT_EQ(numbers(reminders), (std::vector<std::string>{"tomorrow", "newer", "older", "read"}));
    EXPECT_EQ(dueUnreadCount(reminders), 2);
    EXPECT_EQ(notYetDueCount(reminders), 1);

    ReminderViewerDialog viewer(f.handle, "zhang");
    auto* list = viewer.findChild<QTreeWidget*>("提醒列表");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 4);
    EXPECT_EQ(list->topLevelItem(1)->text(0), "标题newer");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "manager");
    EXPECT_EQ(list->topLevelItem(0)->text(3), "未到期");
    EXPECT_EQ(list->topLevelItem(1)->text(3), "未读");
    EXPECT_EQ(list->topLevelItem(3)->text(3), "已读");
    EXPECT_EQ(viewer.findChild<QLabel*>("提醒摘要")->text(), "共 4 条提醒，2 条未读，1 条未到期");
}

// Opening a reminder shows its text and marks it received for this user only.
TEST(ReminderViewer, OpeningAReminderMarksItReceivedForThisUser) {
    ViewerFixture f;
    ReminderViewerDialog viewer(f.handle, "zhang");
    viewer.open(2);  // older
    EXPECT_EQ(f.states(), (Rows{{"older", "li", "N"},
                                {"newer", "zhang", "N"},
                                {"older", "zhang", "Y"},
                                {"read", "zhang", "Y"},
                                {"tomorrow", "zhang", "N"}}));
    EXPECT_NE(f.company.value("select [接收时间] from list_tx_js where [提醒编号]='older' and "
                              "[提醒用户]='zhang'"),
              "");
    auto* list = viewer.findChild<QTreeWidget*>("提醒列表");
    EXPECT_EQ(list->topLevelItem(2)->text(3), "已读");
    EXPECT_EQ(viewer.findChild<QLabel*>("提醒摘要")->text(), "共 4 条提醒，1 条未读，1 条未到期");
    EXPECT_EQ(dueUnreadCount(loadReminders(f.handle, "zhang")), 1);
}

// "全部标为已读" marks the user's due reminders in one statement, however many there are; one
// due only tomorrow stays unread.
TEST(ReminderViewer, MarkAllReadMarksTheDueOnesInOneStatement) {
    ViewerFixture f;
    for (int i = 0; i < 30; ++i) {
        const std::string n = "many" + std::to_string(i);
        f.reminder(n, -40 - i, 0);
        f.recipient(n, "zhang", "N");
    }
    ReminderViewerDialog viewer(f.handle, "zhang");
    f.company.markTrace();
    viewer.markAllRead();
    int updates = 0;
    for (const std::string& statement : f.company.statements())
        if (statement.rfind("update ", 0) == 0) ++updates;
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(f.company.value("select count(*) from list_tx_js where [提醒用户]='zhang' and "
                              "[接收状态]<>'Y'"),
              "1");
    EXPECT_EQ(f.company.value("select count(*) from list_tx_js where [提醒用户]='zhang' and "
                              "[接收时间] is null"),
              "2");  // "read" from before and "tomorrow"
    EXPECT_EQ(f.states().front(), (std::vector<std::string>{"older", "li", "N"}));
    EXPECT_EQ(f.company.value("select [接收状态] from list_tx_js where [提醒编号]='tomorrow'"),
              "N");
    EXPECT_EQ(viewer.findChild<QLabel*>("提醒摘要")->text(), "共 34 条提醒，0 条未读，1 条未到期");
    EXPECT_EQ(markAllDueReceived(f.handle, "zhang"), 0);  // nothing due is left
}

// On the same rows the viewer's unread figure, the pop-up's count and the panel's count agree:
// reminders not yet due (later today, tomorrow) are in none of them.
TEST(ReminderViewer, ItsUnreadFigureIsThePanels) {
    ViewerFixture f;
    f.reminder("later today", 10, 0);
    f.recipient("later today", "zhang", "N");
    f.reminder("yesterday", -1440, -1);
    f.recipient("yesterday", "zhang", "N");
    const int panel = countDueUnreadReminders(f.company.connection(), {"zhang", 0, {}, {}});
    EXPECT_EQ(panel, 3);  // newer, older, yesterday
    ReminderViewerDialog viewer(f.handle, "zhang");
    EXPECT_EQ(viewer.findChild<QLabel*>("提醒摘要")->text(),
              QStringLiteral("共 6 条提醒，%1 条未读，2 条未到期").arg(panel));
    EXPECT_EQ(countDueUnread(f.handle, "zhang"), panel);
    auto* list = viewer.findChild<QTreeWidget*>("提醒列表");
    std::map<std::string, std::string> states;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        states[list->topLevelItem(row)->text(0).toStdString()] =
            list->topLevelItem(row)->text(3).toStdString();
    EXPECT_EQ(states, (std::map<std::string, std::string>{{"标题later today", "未到期"},
                                                          {"标题tomorrow", "未到期"},
                                                          {"标题newer", "未读"},
                                                          {"标题older", "未读"},
                                                          {"标题yesterday", "未读"},
                                                          {"标题read", "已读"}}));
}

// A recipient row without any [接收状态] (or with an empty one) is unread for the panel, the
// viewer and the pop-up alike, and "全部标为已读" marks it with the others; one not yet due stays
// unread.
TEST(ReminderViewer, ARowWithoutAReceiptStateIsUnreadEverywhereAndMarkAllReachesIt) {
    ViewerFixture f;
    f.reminder("no state", -5, 0);
    f.recipient("no state", "zhang", nullptr);
    f.reminder("empty state", -6, 0);
    f.recipient("empty state", "zhang", "");
    f.reminder("no state tomorrow", 24 * 60, 1);
    f.recipient("no state tomorrow", "zhang", nullptr);
    const ReminderContext zhang{"zhang", 0, {}, {}};
    EXPECT_EQ(countDueUnreadReminders(f.company.connection(), zhang), 4);
    EXPECT_EQ(countDueUnread(f.handle, "zhang"), 4);
    ReminderViewerDialog viewer(f.handle, "zhang");
    EXPECT_EQ(viewer.findChild<QLabel*>("提醒摘要")->text(), "共 7 条提醒，4 条未读，2 条未到期");
    auto* list = viewer.findChild<QTreeWidget*>("提醒列表");
    std::map<std::string, std::string> states;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        states[list->topLevelItem(row)->text(0).toStdString()] =
            list->topLevelItem(row)->text(3).toStdString();
    EXPECT_EQ(states.at("标题no state"), "未读");
    EXPECT_EQ(states.at("标题empty state"), "未读");
    EXPECT_EQ(states.at("标题no state tomorrow"), "未到期");

    viewer.markAllRead();
    EXPECT_EQ(viewer.findChild<QLabel*>("提醒摘要")->text(), "共 7 条提醒，0 条未读，2 条未到期");
    EXPECT_EQ(countDueUnreadReminders(f.company.connection(), zhang), 0);
    EXPECT_EQ(
        f.company.rows("select [提醒编号],[接收状态] from list_tx_js where [提醒用户]='zhang' "
                       "and ([接收状态] is null or [接收状态]<>'Y') order by [提醒编号]"),
        (Rows{{"no state tomorrow", ""}, {"tomorrow", "N"}}));
}

// A reminder opened before it is due has been read: the summary no longer counts it among those
// not yet due, nor among the unread.
TEST(ReminderViewer, AReminderOpenedBeforeItIsDueCountsAsRead) {
    ViewerFixture f;
    ReminderViewerDialog viewer(f.handle, "zhang");
    auto* list = viewer.findChild<QTreeWidget*>("提醒列表");
    ASSERT_EQ(list->topLevelItem(0)->text(0), "标题tomorrow");
    viewer.open(0);
    EXPECT_EQ(list->topLevelItem(0)->text(3), "已读");
    EXPECT_EQ(viewer.findChild<QLabel*>("提醒摘要")->text(), "共 4 条提醒，2 条未读，0 条未到期");
    viewer.reload();
    EXPECT_EQ(viewer.findChild<QLabel*>("提醒摘要")->text(), "共 4 条提醒，2 条未读，0 条未到期");
}

// One notice at the bottom right of the screen; showing it again updates it.
TEST(ReminderNotice, OneNoticeAtTheBottomRightUpdatedByTheNextCall) {
    ViewerFixture f;
    ReminderNotice* first = showReminderNotice(f.handle, "zhang", 2);
    ReminderNotice* second = showReminderNotice(f.handle, "zhang", 3);
    EXPECT_EQ(first, second);
    int notices = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ReminderNotice*>(w) && w->isVisible()) ++notices;
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(second->findChild<QLabel*>("提醒文字")->text(), "您有 3 条未读提醒");
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_GT(second->x(), area.center().x());
    EXPECT_GT(second->y(), area.center().y());
    EXPECT_LE(second->geometry().right(), area.right());
    EXPECT_LE(second->geometry().bottom(), area.bottom());
    // Counting again: one due reminder left; then none, and the notice closes. The database
    // counts: the reminders themselves are not read again.
    f.company.run("update list_tx_js set [接收状态]='Y' where [提醒编号]='older'");
    f.company.markTrace();
    second->recount();
    EXPECT_EQ(second->findChild<QLabel*>("提醒文字")->text(), "您有 1 条未读提醒");
    const std::vector<std::string> sent = f.company.statements();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], "select now()");
    EXPECT_EQ(sent[1].rfind("select count(list_tx.[ID]) from list_tx , list_tx_js where ", 0), 0u)
        << sent[1];
    f.company.run("update list_tx_js set [接收状态]='Y' where [提醒编号]='newer'");
    second->recount();  // closes and deletes itself
    QApplication::processEvents();
    EXPECT_EQ(openReminderNotice(), nullptr);
}
