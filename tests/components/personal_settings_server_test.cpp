// 个人设置 where every person signs in to the company server as themselves: the real component,
// offscreen, on the person's own connection to a real server changes the person's server
// password (the old one checked by signing in afresh), hands the shell the new sign-in and
// leaves no password in the server's log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "borrowed_connection.h"
#include "company/connection_settings.h"
#include "config/installation_files.h"
#include "db/connection_registry.h"
#include "installation.h"
#include "launch/product_call.h"
#include "person_login.h"
#include "server_password_change.h"
#include "settings_dialog.h"

namespace {

// What the component handed the shell, through the export the shell has.
std::vector<std::pair<std::string, std::string>> handedSignIns;

}  // namespace

// C linkage and default visibility give this function the plain exported name the shell has, so
// the component loaded into this test process reaches it. It records each pair and returns 1.
extern "C" __attribute__((visibility("default"))) int atrium_sign_in_changed(const char* account,
                                                                             const char* password) {
    handedSignIns.emplace_back(account, password);
    return 1;
}

namespace atrium::test {
namespace {

// Each TEST_P below runs once for every server kind listed in the instantiation at the end.
class PersonalSettingsOnServer : public ::testing::TestWithParam<ServerKind> {};

void fill(QWidget& dialog, const std::string& oldPw, const std::string& newPw,
          const std::string& repeated) {
    dialog.findChild<QLineEdit*>("原密码")->setText(QString::fromStdString(oldPw));
    dialog.findChild<QLineEdit*>("新密码")->setText(QString::fromStdString(newPw));
    dialog.findChild<QLineEdit*>("确认新密码")->setText(QString::fromStdString(repeated));
}

// Fills the three fields, clicks 修改密码, and returns the feedback label's text after the check.
std::string submitted(QWidget& dialog, const std::string& oldPw, const std::string& newPw,
                      const std::string& repeated) {
    fill(dialog, oldPw, newPw, repeated);
    dialog.findChild<QPushButton*>("修改密码")->click();
    return dialog.findChild<QLabel*>("提示信息")->text().toStdString();
}

TEST_P(PersonalSettingsOnServer, TheDialogChangesThePersonsServerPassword) {
    // The process id makes both passwords unique to this run. Because "Old-"+tag and "New-"+tag
    // prefix them, the log search below can only find this run's passwords.
    const std::string tag = std::to_string(getpid());
    const std::string first = "Old-" + tag + "-口令", second = "New-" + tag + "-新'";
    // The constructor makes assertions of its own; HasFatalFailure stops the test if one of them
    // failed.
    PersonLogin person(GetParam(), "settings", first);
    ASSERT_FALSE(HasFatalFailure());
    Installation installation;
    installation.linkComponent("info.so");
    // The connection settings point at the person's server, and index 2 of the user file names the
    // person as the logged-in account.
    ASSERT_TRUE(writeConnectionSettings(installation.dir(), person.settings()));
    ASSERT_TRUE(writeInstallationFile(
        installation.dir(), userInfoSpec(),
        {SealedValue::text(""), SealedValue::text(""), SealedValue::text(person.account()),
         SealedValue::text(""), SealedValue::text("")}));

    DbConnection shells;  // the shell's connection, signed in as the person
    ASSERT_TRUE(person.signIn(shells, first)) << shells.lastError();
    // The shell's connection is registered, and its integer handle is passed to the component as
    // text.
    const std::string handle = std::to_string(registerConnection(shells));
    handedSignIns.clear();
    std::vector<std::string> feedback;
    WhenModalShown changing([&](QWidget* dialog) {
        // Four submissions: an old password missing its suffix, a repeat that differs, an empty
        // new password, then the right change. Only the last may change anything.
        feedback.push_back(submitted(*dialog, "Old-" + tag, second, second));
        feedback.push_back(submitted(*dialog, first, second, second + "x"));
        feedback.push_back(submitted(*dialog, first, "", ""));
        feedback.push_back(submitted(*dialog, first, second, second));
        dialog->findChild<QPushButton*>("关闭")->click();
    });
    // The call returns once the callback has closed the dialog; Called means the export was found
    // and run.
    EXPECT_EQ(callProductLibrary(installation.dir(), kPersonalSettingsLibrary,
                                 kPersonalSettingsExport, 0, handle),
              ProductCallResult::Called);
    unregisterConnection(std::stoi(handle));
    ASSERT_TRUE(changing.acted());
    EXPECT_EQ(feedback,
              (std::vector<std::string>{passwordChangeText(PasswordChange::WrongOldPassword),
                                        passwordChangeText(PasswordChange::Mismatch),
                                        passwordChangeText(PasswordChange::EmptyNew),
                                        "密码已修改，下次登录请使用新密码。"}));
    // Exactly one sign-in is handed to the shell: the person's account with the new password.
    EXPECT_EQ(handedSignIns,
              (std::vector<std::pair<std::string, std::string>>{{person.account(), second}}));

    const ServerPasswordPlace place{person.settings(), installation.dir()};
    // Each trySignIn signs in afresh: the new password is accepted, while the old one and an
    // unknown account are refused.
    EXPECT_EQ(trySignIn(place, person.account(), second), ServerSignIn::Accepted);
    EXPECT_EQ(trySignIn(place, person.account(), first), ServerSignIn::Refused);
    EXPECT_EQ(trySignIn(place, "nobody" + tag, first), ServerSignIn::Refused);
    // The shell's connection goes on as the person.
    EXPECT_TRUE(shells.execute("select 1")) << shells.lastError();

    const std::string log = readFile(serverLogPath(GetParam()));
    // The log names the account, so it does record this person's activity, yet neither password's
    // prefix appears in it.
    EXPECT_NE(log.find(person.account()), std::string::npos);
    EXPECT_EQ(log.find("Old-" + tag), std::string::npos);
    EXPECT_EQ(log.find("New-" + tag), std::string::npos);
}

// A server that does not answer is no wrong password: the change is refused as unreadable and
// nothing is changed or handed over.
TEST_P(PersonalSettingsOnServer, AServerOutOfReachIsNoWrongPassword) {
    PersonLogin person(GetParam(), "reach", "pw one");
    ASSERT_FALSE(HasFatalFailure());
    DbConnection shells;
    ASSERT_TRUE(person.signIn(shells, "pw one")) << shells.lastError();
    ServerPasswordPlace away{person.settings(), "/"};
    // Port "1" is meant to reach no server. Unreachable is confirmed before the dialog relies on
    // it.
    away.settings.port = "1";
    EXPECT_EQ(trySignIn(away, person.account(), "pw one"), ServerSignIn::Unreachable);
    // The component's wrapper is given the shell's native handle; the old password is checked
    // through `away`, not through this connection.
    component::BorrowedConnection db(shells.nativeHandle());
    handedSignIns.clear();
    PersonalSettingsDialog dialog(db, person.account(), away);
    fill(dialog, "pw one", "pw two", "pw two");
    // A server that cannot be reached gives DatabaseUnreadable, never WrongOldPassword.
    EXPECT_EQ(dialog.submit(), PasswordChange::DatabaseUnreadable);
    EXPECT_EQ(dialog.feedback().toStdString(), kDatabaseUnreadableText);
    EXPECT_TRUE(handedSignIns.empty());
    DbConnection again;
    // The old password still signs in, so nothing on the server changed.
    EXPECT_TRUE(person.signIn(again, "pw one")) << again.lastError();
}

INSTANTIATE_TEST_SUITE_P(Servers, PersonalSettingsOnServer,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb),
                         [](const auto& info) { return serverKindName(info.param); });

}  // namespace
}  // namespace atrium::test
