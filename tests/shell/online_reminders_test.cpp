// The online record and the reminder panel in the main window's start-up and events, in
// process on demo installations with the real reminder components.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "config/settings.h"
#include "db/cipher/hex_rc4.h"
#include "main_window/widgets.h"
#include "platform/host_address.h"
#include "shell/reminder_events.h"
#include "shell/startup.h"
#include "shell_fixture.h"
#include "support/when_modal_shown.h"

using namespace atrium;
using atrium::test::ShellFixture;

namespace {

QWidget* visibleNotice() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "提醒实时弹窗" && w->isVisible()) return w;
    return nullptr;
}

// The reminders of the installation replaced by `count` due unread ones of manager, titled
// "提醒1", "提醒2", ... in ascending ID.
void onlyDueReminders(const test::DemoInstallation& demo, int count) {
    demo.sql("delete from list_tx_js");
    demo.sql("delete from list_tx");
    for (int i = 1; i <= count; ++i) {
        const std::string n = "'T" + std::to_string(i) + "'";
        demo.sql(
            "insert into list_tx ([ID],[提醒编号],[提醒标题],[发起人],[提醒日期],[提醒时间]) "
            "values (" +
            std::to_string(i) + "," + n + ",'提醒" + std::to_string(i) +
            "','lina','2020-1-1','2020-01-01 08:00:00')");
        demo.sql("insert into list_tx_js ([提醒编号],[提醒用户],[接收状态]) values (" + n +
                 ",'manager','N')");
    }
}

std::vector<std::string> listedTitles(const QTreeWidget* list) {
    std::vector<std::string> titles;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        titles.push_back(list->topLevelItem(row)->text(1).toStdString());
    return titles;
}

std::vector<std::string> titlesUpTo(int count) {
    std::vector<std::string> titles;
    for (int i = 1; i <= count; ++i) titles.push_back("提醒" + std::to_string(i));
    return titles;
}

// One tick of 时钟2, as its interval running out gives it.
void tick(QTimer* timer) {
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

// Closes every open notice, those an earlier test of this process left open too.
void closeNotice() {
    while (QWidget* notice = visibleNotice()) notice->close();
    QApplication::processEvents();
}

// The shell started with its reminder events connected, on `reminders` due reminders of manager
// (onlyDueReminders); the notice the start-up's count called is closed.
struct RemindedShell : ShellFixture {
    explicit RemindedShell(int reminders) {
        connectReminderEvents(session);
        onlyDueReminders(demo, reminders);
        startMainWindow(session);
        closeNotice();
    }
};

}  // namespace

TEST(OnlineAndReminders, StartUpRegistersTheAccountOnlineAndStartsBothTimers) {
    ShellFixture f;
    startMainWindow(f.session);
    const auto& c = f.c();
    EXPECT_TRUE(c.onlineCheckTimer()->isActive());
    EXPECT_EQ(c.onlineCheckTimer()->interval(), 300000);
    EXPECT_TRUE(c.reminderTimer()->isActive());
    EXPECT_EQ(c.reminderTimer()->interval(), 300000);  // the demo's period: 5 minutes
    EXPECT_EQ(f.demo.sql("select [是否在线],[备注] from system_user_zt where [帐号]='manager'"),
              "Y\t" + hexRc4Encrypt(hostAddress(), defaultSettings().storageKey) + "\n");
    // manager has due unread reminders: the count and the notice of the pop-up component.
    EXPECT_EQ(c.reminders().unreadCount()->text(), "1");
    QWidget* notice = visibleNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->findChild<QLabel*>("提醒文字")->text(), "您有 1 条未读提醒");
    notice->close();
}

// The check box switches the list between all and unread reminders.
TEST(OnlineAndReminders, TheUnreadCheckBoxSwitchesTheListForm) {
    ShellFixture f;
    connectReminderEvents(f.session);
    startMainWindow(f.session);
    const auto& c = f.c();
    const int unread = c.reminders().list()->topLevelItemCount();  // start-up: unread ones only
    c.reminders().unreadOnlyBox()->click();                        // ticked: unread only
    EXPECT_EQ(c.reminders().list()->topLevelItemCount(), unread);
    c.reminders().unreadOnlyBox()->click();  // not ticked: the read ones too
    EXPECT_GT(c.reminders().list()->topLevelItemCount(), unread);
}

// The caption opens the viewer; what it marks received is gone from the count afterwards.
TEST(OnlineAndReminders, TheViewerFromTheCaptionMarksRemindersReadAndTheCountDrops) {
    ShellFixture f;
    connectReminderEvents(f.session);
    startMainWindow(f.session);
    const auto& c = f.c();
    ASSERT_NE(c.reminders().unreadCount()->text(), "0");
    test::WhenModalShown markAll([](QWidget* viewer) {
        EXPECT_EQ(viewer->objectName(), "提醒查看");
        viewer->findChild<QPushButton*>("全部标为已读")->click();
        viewer->findChild<QPushButton*>("关闭")->click();
    });
    emit c.reminders().caption()->leftButtonReleased();
    EXPECT_TRUE(markAll.acted());
    EXPECT_EQ(c.reminders().unreadCount()->text(), "0");
    EXPECT_EQ(f.demo.sql("select count(*) from list_tx_js,list_tx where list_tx.[提醒编号]="
                         "list_tx_js.[提醒编号] and [提醒用户]='manager' and [接收状态]<>'Y' and "
                         "list_tx.[提醒日期]<=date('now','localtime')"),
              "0\n");
}

// Each tick counts anew, refills the list and calls the pop-up while the count is above zero.
TEST(OnlineAndReminders, ATickRefreshesCountAndListAndCallsThePopupWhileAnyIsDue) {
    RemindedShell f(2);
    const auto& c = f.c();
    EXPECT_EQ(c.reminders().unreadCount()->text(), "2");

    onlyDueReminders(f.demo, 3);
    tick(c.reminderTimer());
    EXPECT_EQ(c.reminders().unreadCount()->text(), "3");
    EXPECT_EQ(listedTitles(c.reminders().list()), titlesUpTo(3));
    QWidget* notice = visibleNotice();
    ASSERT_NE(notice, nullptr);  // called again, though the user closed it
    EXPECT_EQ(notice->findChild<QLabel*>("提醒文字")->text(), "您有 3 条未读提醒");
    closeNotice();

    f.demo.sql("update list_tx_js set [接收状态]='Y'");
    tick(c.reminderTimer());
    EXPECT_EQ(c.reminders().unreadCount()->text(), "0");
    EXPECT_EQ(visibleNotice(), nullptr);
    c.reminders().unreadOnlyBox()->setChecked(true);
    tick(c.reminderTimer());
    EXPECT_TRUE(listedTitles(c.reminders().list()).empty());
}

// The count label and a double-clicked row open the viewer; unlike the caption, the count label
// does not count again afterwards.
TEST(OnlineAndReminders, TheCountAndADoubleClickedRowOpenTheViewer) {
    RemindedShell f(2);
    const auto& c = f.c();
    {
        test::WhenModalShown markAll([](QWidget* viewer) {
            EXPECT_EQ(viewer->objectName(), "提醒查看");
            viewer->findChild<QPushButton*>("全部标为已读")->click();
            viewer->findChild<QPushButton*>("关闭")->click();
        });
        emit c.reminders().unreadCount()->leftButtonReleased();
        EXPECT_TRUE(markAll.acted());
    }
    EXPECT_EQ(c.reminders().unreadCount()->text(), "2");  // shown until the next tick
    EXPECT_EQ(f.demo.sql("select count(*) from list_tx_js where [接收状态]<>'Y'"), "0\n");

    ASSERT_GT(c.reminders().list()->topLevelItemCount(), 0);
    test::WhenModalShown closing([](QWidget* viewer) {
        EXPECT_EQ(viewer->objectName(), "提醒查看");
        viewer->findChild<QPushButton*>("关闭")->click();
    });
    emit c.reminders().list()->itemDoubleClicked(c.reminders().list()->topLevelItem(1), 0);
    EXPECT_TRUE(closing.acted());
}

// What the user types into 编辑框1 is the list's length at the next refresh; an emptied box
// lists the default ten.
TEST(OnlineAndReminders, TheEditedCountBoxSetsTheListAtTheNextRefresh) {
    RemindedShell f(12);
    const auto& c = f.c();
    const struct {
        const char* typed;
        int listed;
    } cases[] = {{"3", 3}, {"", 10}, {"12", 12}, {"1", 1}};
    size_t shown = listedTitles(c.reminders().list()).size();
    for (const auto& k : cases) {
        c.reminders().countBox()->setText(QString::fromUtf8(k.typed));
        EXPECT_EQ(listedTitles(c.reminders().list()).size(), shown) << "typing alone: " << k.typed;
        tick(c.reminderTimer());
        EXPECT_EQ(listedTitles(c.reminders().list()), titlesUpTo(k.listed)) << k.typed;
        shown = static_cast<size_t>(k.listed);
        closeNotice();
    }
}
