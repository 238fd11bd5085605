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
#include "platform/host_address.h"
#include "shell/main_window_widgets.h"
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

}  // namespace

TEST(OnlineAndReminders, StartUpRegistersTheAccountOnlineAndStartsBothTimers) {
    ShellFixture f;
    startMainWindow(f.session);
    const auto& c = f.c();
    EXPECT_TRUE(c.onlineCheckTimer->isActive());
    EXPECT_EQ(c.onlineCheckTimer->interval(), 300000);
    EXPECT_TRUE(c.reminderTimer->isActive());
    EXPECT_EQ(c.reminderTimer->interval(), 300000);  // the demo's period: 5 minutes
    EXPECT_EQ(f.demo.sql("select [是否在线],[备注] from system_user_zt where [帐号]='manager'"),
              "Y\t" + hexRc4Encrypt(hostAddress(), defaultSettings().storageKey) + "\n");
    // manager has due unread reminders: the count and the notice of the pop-up component.
    EXPECT_EQ(c.提醒数->text(), "1");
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
    const int unread = c.提醒_超级框->topLevelItemCount();  // start-up: unread ones only
    c.unreadOnlyBox->click();                                     // ticked: unread only
    EXPECT_EQ(c.提醒_超级框->topLevelItemCount(), unread);
    c.unreadOnlyBox->click();  // not ticked: the read ones too
    EXPECT_GT(c.提醒_超级框->topLevelItemCount(), unread);
}

// The caption opens the viewer; what it marks received is gone from the count afterwards.
TEST(OnlineAndReminders, TheViewerFromTheCaptionMarksRemindersReadAndTheCountDrops) {
    ShellFixture f;
    connectReminderEvents(f.session);
    startMainWindow(f.session);
    const auto& c = f.c();
    ASSERT_NE(c.提醒数->text(), "0");
    test::WhenModalShown markAll([](QWidget* viewer) {
        EXPECT_EQ(viewer->objectName(), "提醒查看");
        viewer->findChild<QPushButton*>("全部标为已读")->click();
        viewer->findChild<QPushButton*>("关闭")->click();
    });
    emit c.reminderCaption->leftButtonReleased();
    EXPECT_TRUE(markAll.acted());
    EXPECT_EQ(c.提醒数->text(), "0");
    EXPECT_EQ(f.demo.sql("select count(*) from list_tx_js,list_tx where list_tx.[提醒编号]="
                         "list_tx_js.[提醒编号] and [提醒用户]='manager' and [接收状态]<>'Y' and "
                         "list_tx.[提醒日期]<=date('now','localtime')"),
              "0\n");
}
