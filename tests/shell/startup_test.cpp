/*
 * Tests of startMainWindow on a ShellFixture demo installation, signed in as manager unless a test
 * rewrites the user file. Each test builds the fixture, then changes installation files,
 * preferences or database rows, and only then calls startMainWindow, because startup reads them
 * all at that moment. It then checks the window's caption, labels, trees, lists and pages and the
 * session's state. The test that needs menu commands connects them before startup.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

#include "config/installation_files.h"

#include "dialogs/message_box.h"
#include "shell/menu_commands.h"
#include "shell/startup.h"
#include "shell_fixture.h"
#include "support/fatal_run.h"

using namespace atrium;
using atrium::test::ShellFixture;

// With the demo left untouched, the session opens its database, gets a positive connection handle
// and marks itself started. The caption, company caption, greeting, reminder count and the four
// status labels all come from the installation files and the company database.
TEST(Startup, FillsTheWindowFromTheInstallationFilesAndTheDatabase) {
    ShellFixture f;
    startMainWindow(f.session);
    const auto& c = f.c();
    EXPECT_TRUE(f.session.db.isOpen());
    EXPECT_GT(f.session.connectionHandle, 0);
    EXPECT_TRUE(f.session.started);
    EXPECT_EQ(f.window->windowTitle(), "Atrium 企业管理平台 - 华东精密机械有限公司");
    EXPECT_EQ(c.home().companyCaption()->text(), "华东精密机械有限公司");
    EXPECT_EQ(c.home().welcome()->text(), "manager 您好！");
    // The stored reminder count of the demo is 10, which the box shows as it stands.
    EXPECT_EQ(c.reminders().countBox()->text(), "10");
    EXPECT_EQ(c.statusLine().labels()[0]->text(), " 企业名称:华东精密机械有限公司");
    EXPECT_EQ(c.statusLine().labels()[1]->text(), "服务器:localhost");
    EXPECT_EQ(c.statusLine().labels()[2]->text(), "角色策略:管理员");
    EXPECT_EQ(c.statusLine().labels()[3]->text(), "登陆帐号:manager");
    // The business tree lists five main modules for manager, while the management tree only has to
    // hold more than three headings.
    EXPECT_EQ(c.navigation().businessTree()->topLevelItemCount(), 5);  // the five main modules
    EXPECT_GT(c.navigation().managementTree()->topLevelItemCount(), 3);
    EXPECT_GE(c.reminders().list()->topLevelItemCount(), 1);  // due unread reminders of manager
    // DemoInstallation's operator/ resolves Recent inside the installation folder; startup leaves
    // it there as a directory.
    EXPECT_TRUE(std::filesystem::is_directory(f.demo / "Recent"));
    // The interval is in milliseconds: 300000 ms is five minutes.
    EXPECT_EQ(c.onlineCheckTimer()->interval(), 300000);
    EXPECT_EQ(c.workbench().pages()->currentIndex(), 0);
    EXPECT_EQ(c.navigation().tabs()->currentIndex(), 0);
}

// The user file is rewritten with an empty company field and the zhangwei account. The caption
// then falls back to database names plus the version row, so the version changed to 2.1 appears in
// it. The company caption still comes from the database, and the role label shows the sales role.
TEST(Startup, EmptyCompanyInTheUserFileTakesTheDatabaseNames) {
    ShellFixture f;
    using V = SealedValue;
    ASSERT_TRUE(writeInstallationFile(
        f.demo.dir(), userInfoSpec(),
        {V::text(""), V::text(""), V::text("zhangwei"), V::text(""), V::text("")}));
    // The row is changed before startMainWindow, so startup reads 2.1 and not the demo's version.
    f.demo.sql("update system_info set [项目值]='2.1' where [项目]='版本号'");
    startMainWindow(f.session);
    EXPECT_EQ(f.window->windowTitle(), "Atrium 企业管理平台-2.1");
    EXPECT_EQ(f.c().home().companyCaption()->text(), "华东精密机械有限公司");
    EXPECT_EQ(f.c().statusLine().labels()[2]->text(), "角色策略:销售员");
}

// Three stored preferences are applied at startup. Start page "2.9" selects page 2 and shows the
// back button, navigation tab "B" selects tab index 1, and a reminder count of "1" limits the list
// to one entry.
TEST(Startup, StoredPagesAndTheReminderCountAreRestored) {
    ShellFixture f;
    writePreference(f.demo.dir(), kStartPageKey, "2.9");
    writePreference(f.demo.dir(), kNavigationTabKey, "B");
    writePreference(f.demo.dir(), kReminderCountKey, "1");
    startMainWindow(f.session);
    EXPECT_EQ(f.c().workbench().pages()->currentIndex(), 2);
    EXPECT_FALSE(f.c().pageButtons().back()->isHidden());
    EXPECT_EQ(f.c().navigation().tabs()->currentIndex(), 1);
    EXPECT_EQ(f.c().reminders().list()->topLevelItemCount(), 1);
}

// While the loading window shows the progress the main window is hidden and takes no command;
// it appears maximised once start-up is done.
TEST(Startup, TheWindowAppearsMaximisedWhenStartUpIsDone) {
    // The fixture is not started yet, so the filter is in place before any loading window exists.
    ShellFixture f;
    connectMenuCommands(f.session);
    // The filter is installed on the whole application, so it sees every Show event while
    // startMainWindow runs synchronously. The flags start true, so the three later expectations
    // fail if the loading window is never seen. The filter returns false, so no event is
    // swallowed.
    struct WhileLoading : QObject {
        ShellFixture* f = nullptr;
        bool seen = false, windowShown = true, menusLive = true, closed = true;
        bool eventFilter(QObject* watched, QEvent* event) override {
            // The seen flag limits the probe to the first time a LoadingWindow is shown.
            if (event->type() == QEvent::Show && qobject_cast<LoadingWindow*>(watched) && !seen) {
                seen = true;
                windowShown = f->window->isVisible();
                menusLive = f->window->menuBar()->isEnabled();
                // close() returns false when the window refuses the close request; the test
                // expects that refusal.
                closed = f->window->close();  // the close request is refused
            }
            return false;
        }
    } loading;
    loading.f = &f;
    qApp->installEventFilter(&loading);
    startMainWindow(f.session);
    // The filter is removed once startup has returned, so later Show events are not probed.
    qApp->removeEventFilter(&loading);
    ASSERT_TRUE(loading.seen);
    EXPECT_FALSE(loading.windowShown);
    EXPECT_FALSE(loading.menusLive);
    EXPECT_FALSE(loading.closed);
    EXPECT_TRUE(f.window->isVisible());
    EXPECT_TRUE(f.window->isMaximized());
    EXPECT_TRUE(f.window->menuBar()->isEnabled());
}

// A stored count with spaces around it: the box shows the number and the list holds that many.
TEST(Startup, TheReminderListHoldsWhatTheCountBoxShows) {
    ShellFixture f;
    // The stored count has spaces around it. The box shows the trimmed "1", and the list holds
    // exactly one of manager's two unread reminders.
    writePreference(f.demo.dir(), kReminderCountKey, "  1 ");  // manager has two unread
    startMainWindow(f.session);
    EXPECT_EQ(f.c().reminders().countBox()->text(), "1");
    EXPECT_EQ(f.c().reminders().list()->topLevelItemCount(), 1);
}

// The newcomer wizard: absent key runs it once and writes "Y"; "N" runs it every time.
TEST(Startup, NewcomerWizardFollowsItsKey) {
    // Each stored value gets a fresh fixture. For the empty value the key must end as "Y"; "N"
    // must stay "N".
    for (const char* stored : {"", "N"}) {
        ShellFixture f;
        writePreference(f.demo.dir(), kNoWizardKey, stored);
        // Without the library, the wizard call goes to the message log. The log must name
        // kvsysma.dll.
        std::filesystem::remove(f.demo / "kvsysma.so");  // the call is then reported, not shown
        const auto log = f.demo / "wizard.log";
        setMessageLog(log.string());
        startMainWindow(f.session);
        // The message log is switched off before the checks, so later runs do not write to this
        // one.
        setMessageLog({});
        EXPECT_NE(test::readFile(log).find("kvsysma.dll"), std::string::npos) << stored;
        EXPECT_EQ(readPreference(f.demo.dir(), kNoWizardKey), *stored ? stored : "Y");
    }
}

// atrium-admin connect with --kind 1 rewrites the installation's connection, so startup cannot
// reach the database. messagesOfFatalRun captures the single fatal message written to fatal.log.
TEST(Startup, AConnectionThatFailsEndsTheProgram) {
    ShellFixture f;
    test::runProcess(test::stagedProgram("atrium-admin"),
                     {"connect", f.demo.dir().string(), "--kind", "1"});
    EXPECT_EQ(test::messagesOfFatalRun(f.demo / "fatal.log", [&] { startMainWindow(f.session); }),
              "0x40010\t错误\t连接数据库服务器失败，请与管理员联系！main\n");
}

// A restricted role sees its own modules and reports only.
TEST(Startup, ARestrictedRoleSeesWhatItMayUse) {
    // This time the company is filled in but the account is zhangwei. The restriction shows as
    // three main modules, four reports, a management tree without 结存管理 but with 对象管理, and the
    // sales role label.
    ShellFixture f;
    using V = SealedValue;
    ASSERT_TRUE(writeInstallationFile(f.demo.dir(), userInfoSpec(),
                                      {V::text("华东精密机械有限公司"), V::text(""),
                                       V::text("zhangwei"), V::text(""), V::text("")}));
    startMainWindow(f.session);
    const auto& c = f.c();
    QStringList mains;
    for (int i = 0; i < c.navigation().businessTree()->topLevelItemCount(); ++i)
        mains << c.navigation().businessTree()->topLevelItem(i)->text(0);
    EXPECT_EQ(mains, (QStringList{"销售管理", "库存管理", "财务管理"}));
    EXPECT_EQ(c.home().reportList()->topLevelItemCount(), 4);
    QStringList headings;
    for (int i = 0; i < c.navigation().managementTree()->topLevelItemCount(); ++i)
        headings << c.navigation().managementTree()->topLevelItem(i)->text(0);
    EXPECT_FALSE(headings.contains("结存管理"));
    EXPECT_TRUE(headings.contains("对象管理"));
    EXPECT_EQ(c.statusLine().labels()[2]->text(), "角色策略:销售员");
    EXPECT_GT(c.home().moduleList()->count(), 0);  // the demo account's own module list
}
