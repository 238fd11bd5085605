// Personal settings: the password change on the shell's connection, reached through the SDK.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts.h"
#include "borrowed_connection.h"
#include "config/installation_files.h"
#include "db/connection_registry.h"
#include "host.h"
#include "installation.h"
#include "launch/product_call.h"
#include "settings_dialog.h"
#include "support/database_lock.h"

using namespace atrium;
using atrium::test::Installation;
using atrium::test::MessageLog;

namespace {

struct SettingsInstallation : Installation {
    // Member initialisers run before the constructor body, so the test's own connection is
    // registered as the shell's before any account is added. The handle text is built from it in
    // turn.
    int32_t handle = registerConnection(db());
    std::string handleText = std::to_string(handle);
    SettingsInstallation() {
        addAccount("alice", "正常", "old pw");
        addAccount("carol", "正常", "carol pw");
    }
    // The registry entry is removed with the installation whose connection it names.
    ~SettingsInstallation() { unregisterConnection(handle); }
};

void fill(QWidget& dialog, const char* oldPw, const char* newPw, const char* repeated) {
    dialog.findChild<QLineEdit*>("原密码")->setText(QString::fromUtf8(oldPw));
    dialog.findChild<QLineEdit*>("新密码")->setText(QString::fromUtf8(newPw));
    dialog.findChild<QLineEdit*>("确认新密码")->setText(QString::fromUtf8(repeated));
}

}  // namespace

TEST(HostAccess, TheComponentFindsTheShellsConnectionAndFolder) {
    SettingsInstallation installation;
    // The component sees the folder of the installation that currently exists.
    EXPECT_EQ(component::hostInstallationDirectory(), installation.dir());
    // The handle text maps back to the registered connection's native handle. "0" and a null
    // pointer map to no connection.
    EXPECT_EQ(component::hostConnection(installation.handleText.c_str()),
              installation.db().nativeHandle());
    EXPECT_EQ(component::hostConnection("0"), nullptr);
    EXPECT_EQ(component::hostConnection(nullptr), nullptr);

    component::BorrowedConnection borrowed(
        component::hostConnection(installation.handleText.c_str()));
    // firstRow returns every column as text, with a NULL column as an empty string.
    auto row = borrowed.firstRow("select [登陆名], 12, null from system_password order by ID");
    ASSERT_TRUE(row);
    EXPECT_EQ(*row, (std::vector<std::string>{"alice", "12", ""}));
    EXPECT_FALSE(row.failed);
    // firstRow separates three outcomes: a row, no row (false but not failed), and a failed query
    // (false and failed).
    const FirstRow none = borrowed.firstRow("select * from system_password where 1=0");
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.failed);  // an answer: there is no such row
    const FirstRow refused = borrowed.firstRow("select * from no_such_table");
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.failed);  // no answer at all
    // execute reports success as true and a refused statement as false.
    EXPECT_TRUE(borrowed.execute("update system_password set [姓名]='张三' where ID=1"));
    EXPECT_FALSE(borrowed.execute("update no_such_table set x=1"));
    // The borrowed connection is still the shell's and still open.
    EXPECT_TRUE(installation.db().isOpen());
    EXPECT_EQ(installation.db().query("select [姓名] from system_password where ID=1").readField(1),
              "张三");
}

TEST(PersonalSettings, ChangesOnlyTheOwnPasswordWhenTheOldOneIsRight) {
    SettingsInstallation installation;
    component::BorrowedConnection db(installation.db().nativeHandle());
    // The dialog works on the borrowed connection for alice only.
    PersonalSettingsDialog dialog(db, "alice");
    // carol's hash is kept to prove her row is untouched by alice's change.
    const std::string carolBefore = installation.passwordHashOf("carol");
    const struct {
        const char *oldPw, *newPw, *repeated;
        PasswordChange verdict;
    } refused[] = {
        {"wrong", "new pw", "new pw", PasswordChange::WrongOldPassword},
        {"old pw", "", "", PasswordChange::EmptyNew},
        {"old pw", "new pw", "new pW", PasswordChange::Mismatch},
    };
    for (const auto& c : refused) {
        fill(dialog, c.oldPw, c.newPw, c.repeated);
        EXPECT_EQ(dialog.submit(), c.verdict) << c.oldPw << "/" << c.newPw;
        EXPECT_EQ(dialog.feedback().toStdString(), passwordChangeText(c.verdict));
        EXPECT_TRUE(passwordMatches(installation.passwordHashOf("alice"), "old pw"));
    }
    fill(dialog, "old pw", "新的 'pw'", "新的 'pw'");
    // Clicking 修改密码 takes the same path as submit().
    dialog.findChild<QPushButton*>("修改密码")->click();
    EXPECT_EQ(dialog.feedback(), QString::fromUtf8("密码已修改，下次登录请使用新密码。"));
    const std::string hash = installation.passwordHashOf("alice");
    EXPECT_TRUE(passwordMatches(hash, "新的 'pw'"));
    EXPECT_FALSE(passwordMatches(hash, "old pw"));
    EXPECT_EQ(hash.find("新的"), std::string::npos);  // never in the clear
    EXPECT_EQ(installation.passwordHashOf("carol"), carolBefore);
    // After a successful change the new-password field is cleared.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("新密码")->text(), "");
}

TEST(PersonalSettings, AnAccountWithoutARowCannotChangeAPassword) {
    SettingsInstallation installation;
    component::BorrowedConnection db(installation.db().nativeHandle());
    // The arguments are account, old, new and repeated password. A missing row gives
    // UnknownAccount, even with an empty old password.
    EXPECT_EQ(changePassword(db, "ghost", "", "x", "x"), PasswordChange::UnknownAccount);
}

// With the database locked by another program the change is refused as unreadable, for an
// account that exists and for one that does not, and nothing is stored.
TEST(PersonalSettings, ALockedDatabaseIsToldAsUnreadableNeverAsAnUnknownAccount) {
    SettingsInstallation installation;
    DbConnection shells;
    // The installed connection string lets each locked attempt end after the driver's five-second
    // wait.
    ASSERT_TRUE(shells.open(installation.useInstalledConnectionString()));
    component::BorrowedConnection db(shells.nativeHandle());
    const std::string before = installation.passwordHashOf("alice");
    {
        test::LockInAnotherProcess lock(installation.databaseFile());
        ASSERT_TRUE(lock.held());
        PersonalSettingsDialog dialog(db, "alice");
        fill(dialog, "old pw", "new pw", "new pw");
        EXPECT_EQ(dialog.submit(), PasswordChange::DatabaseUnreadable);
        EXPECT_EQ(dialog.feedback().toStdString(), kDatabaseUnreadableText);
        // A missing account also gets DatabaseUnreadable, so a locked database does not tell which
        // accounts exist.
        EXPECT_EQ(changePassword(db, "ghost", "", "x", "x"), PasswordChange::DatabaseUnreadable);
    }
    // The lock ends with the block. alice's hash is the same as before the attempt.
    EXPECT_EQ(installation.passwordHashOf("alice"), before);
}

TEST(PersonalSettingsComponent, WorksOnTheShellsConnectionForTheLoggedInUser) {
    SettingsInstallation installation;
    installation.linkComponent("info.so");
    // Index 2 of the user file names carol, so the component changes carol's password and leaves
    // alice's alone.
    ASSERT_TRUE(writeInstallationFile(
        installation.dir(), userInfoSpec(),
        {SealedValue::text(""), SealedValue::text(""), SealedValue::text("carol"),
         SealedValue::text(""), SealedValue::text("")}));
    test::WhenModalShown changing([](QWidget* dialog) {
        fill(*dialog, "carol pw", "carol new", "carol new");
        dialog->findChild<QPushButton*>("修改密码")->click();
        dialog->findChild<QPushButton*>("关闭")->click();
    });
    // The registered handle's text tells the component which shell connection to work on.
    EXPECT_EQ(callProductLibrary(installation.dir(), kPersonalSettingsLibrary,
                                 kPersonalSettingsExport, 0, installation.handleText),
              ProductCallResult::Called);
    EXPECT_TRUE(changing.acted());
    EXPECT_TRUE(passwordMatches(installation.passwordHashOf("carol"), "carol new"));
    EXPECT_TRUE(passwordMatches(installation.passwordHashOf("alice"), "old pw"));
}

TEST(PersonalSettingsComponent, AHandleThatNamesNoConnectionIsReported) {
    SettingsInstallation installation;
    installation.linkComponent("info.so");
    MessageLog messages;
    // "999" names no registered connection. The export still runs and reports the problem in a box
    // instead of failing the call.
    EXPECT_EQ(callProductLibrary(installation.dir(), kPersonalSettingsLibrary,
                                 kPersonalSettingsExport, 0, "999"),
              ProductCallResult::Called);
    EXPECT_EQ(messages.lines(),
              std::vector<std::string>{"0x40010\t错误\t没有可用的数据库连接，不能修改个人设置！"});
}
