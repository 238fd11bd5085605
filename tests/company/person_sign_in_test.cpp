// Installations where every person signs in to the server as themselves: the options of the
// connection settings, the strings made with a person's sign-in, what the settings file keeps,
// and why a server refused a sign-in.
#include <gtest/gtest.h>

#include "company/connection_options.h"
#include "company/open_connection.h"
#include "company/server_login.h"
#include "company/session_user.h"
#include "company/sign_in_failure.h"
#include "config/process_state.h"
#include "config/settings.h"
#include "db/cipher/hex_rc4.h"
#include "db/db_connection.h"
#include "support/odbc_setup.h"
#include "support/test_database.h"

using namespace atrium;
using atrium::test::TempDir;

extern "C" int atrium_sign_in_changed(const char* account, const char* password);

namespace {

// The Unicode PostgreSQL driver name stands for SQLite3 here, so kind 7 opens a file.
[[maybe_unused]] ::testing::Environment* const privateDrivers =
    ::testing::AddGlobalTestEnvironment(test::odbcSetupOfTheProgram({"PostgreSQL Unicode"}));

ConnectionSettings personSettings(const std::string& database, const std::string& kind = "7") {
    ConnectionSettings s;
    s.server = "db.local";
    s.database = database;
    s.port = "5432";
    s.kindText = kind;
    s.options = "sign-in=person\n";
    return s;
}

}  // namespace

TEST(ConnectionOptions, ReadAndWrittenBackAsTheyWere) {
    struct Case {
        std::string text;
        SignInMode signIn;
        TlsMode tls;
        std::string ca;
        std::string writtenBack;
    };
    const Case cases[] = {
        {"", SignInMode::SharedAccount, TlsMode::Off, "", ""},
        {"sign-in=person\n", SignInMode::Person, TlsMode::Off, "", "sign-in=person\n"},
        {"tls=verify-full\nca=/etc/ssl/a;b.pem\nsign-in=person", SignInMode::Person,
         TlsMode::VerifyFull, "/etc/ssl/a;b.pem",
         "sign-in=person\ntls=verify-full\nca=/etc/ssl/a;b.pem\n"},
        {"sign-in=shared\ntls=off\n", SignInMode::SharedAccount, TlsMode::Off, "", ""},
        // What this program does not know stays, for a newer program that wrote it.
        {"tls=require\nhosts=a,b\nsign-in=everyone\n", SignInMode::SharedAccount, TlsMode::Require,
         "", "tls=require\nhosts=a,b\nsign-in=everyone\n"},
    };
    for (const Case& c : cases) {
        const ConnectionOptions o = parseConnectionOptions(c.text);
        EXPECT_EQ(o.signIn, c.signIn) << c.text;
        EXPECT_EQ(o.tls, c.tls) << c.text;
        EXPECT_EQ(o.caFile, c.ca) << c.text;
        EXPECT_EQ(formatConnectionOptions(o), c.writtenBack) << c.text;
    }
}

TEST(PersonSignIn, TheServerLoginAndPasswordAreThePersonsOnTheServerKindsOnly) {
    const SignIn person("zhao", "p;w{d}");
    const auto pg = connectionStringsFor(personSettings("erp"), "/nowhere", &person);
    ASSERT_TRUE(pg);
    EXPECT_EQ((*pg)[0],
              "DRIVER={PostgreSQL ANSI};DATABASE=erp;SERVER=db.local;PORT=5432;UID=erp.zhao;"
              "PWD={p;w{d}}};");
    const auto my = connectionStringsFor(personSettings("erp", "0"), "/nowhere", &person);
    ASSERT_TRUE(my);
    EXPECT_NE((*my)[0].find(";UID=erp.zhao;PWD={p;w{d}}};"), std::string::npos) << (*my)[0];
    // Nobody signed in: nothing to connect with, whatever the file's user id says.
    ConnectionSettings withUser = personSettings("erp");
    withUser.user = "atrium";
    withUser.password = "shared-pw";
    EXPECT_EQ(connectionStringsFor(withUser, "/nowhere"), std::nullopt);
    const SignIn noAccount("", "x");
    EXPECT_EQ(connectionStringsFor(withUser, "/nowhere", &noAccount), std::nullopt);
    // Kinds whose servers cannot know the company's people keep the settings' account.
    const auto sqlServer = connectionStringsFor(personSettings("erp", "1"), "/nowhere", &person);
    ASSERT_TRUE(sqlServer);
    EXPECT_NE((*sqlServer)[0].find(";UID=;PWD=;"), std::string::npos);
}

TEST(PersonSignIn, TheFileKeepsItsOptionsAndNoPasswordAfterAnOpen) {
    TempDir dir;
    const ConnectionSettings s = personSettings((dir / "company.db").string());
    ASSERT_TRUE(writeConnectionSettings(dir.path(), s));
    ASSERT_EQ(readConnectionFile(dir.path()).ciphered.size(), 8u);

    DbConnection nobody;
    EXPECT_FALSE(openConnection(nobody, dir.path()));

    // The person the process holds opens it.
    ProcessState state(dir.path());
    state.signIn.emplace("zhao", "s3cret-word");
    DbConnection db;
    ASSERT_TRUE(openConnection(db, dir.path()));
    const ConnectionSettings after = readConnectionSettings(dir.path());
    EXPECT_EQ(after.options, s.options);
    EXPECT_EQ(after.lastConnectionString, "DRIVER={PostgreSQL Unicode};DATABASE=" + s.database +
                                              ";SERVER=db.local;PORT=5432;UID=" +
                                              serverLoginFor(s.database, "zhao") + ";PWD=;");
    EXPECT_TRUE(signsInPersons(after));

    // A file of the shared account stays at seven values.
    ConnectionSettings shared = s;
    shared.options.clear();
    ASSERT_TRUE(writeConnectionSettings(dir.path(), shared));
    EXPECT_EQ(readConnectionFile(dir.path()).ciphered.size(), 7u);
    EXPECT_FALSE(signsInPersons(readConnectionSettings(dir.path())));
}

TEST(PersonSignIn, ServerNamesKeepCompaniesAndRolesApart) {
    EXPECT_EQ(serverLoginFor("erp", "zhao"), "erp.zhao");
    EXPECT_EQ(accountOfServerLogin("erp", "erp.zhao"), "zhao");
    // What the drivers could send otherwise than the server keeps it is written in hexadecimal
    // GBK, and read back.
    for (const auto& [account, login] : {std::pair{"赵磊", "erp.~d5d4c0da"},
                                         {"a.b", "erp.~612e62"},
                                         {"~x", "erp.~7e78"},
                                         {"o'brien", "erp.~6f27627269656e"},
                                         {"Zhao_Lei-2@hq", "erp.Zhao_Lei-2@hq"}}) {
        EXPECT_EQ(serverLoginFor("erp", account), login) << account;
        EXPECT_EQ(accountOfServerLogin("erp", login), account) << login;
    }
    for (const char* other : {"erp2.zhao", "erp", "erp.", "postgres", "erp:workstation", "erp.~7",
                              "erp.~zz", "erp.a.b", "erp.~7a"})
        EXPECT_EQ(accountOfServerLogin("erp", other), "") << other;
    EXPECT_NE(workstationRoleFor("erp"), serverLoginFor("erp", "workstation"));
    EXPECT_NE(administratorsRoleFor("erp"), serverLoginFor("erp", "administrators"));
}

TEST(SignInFailures, TheServersWordsAreReadForWhatTheyMean) {
    struct Case {
        const char* diagnostics;
        SignInFailure failure;
    };
    // The drivers' own texts, as they came from the servers here.
    const Case cases[] = {
        {"08001: connection to server at \"127.0.0.1\", port 44007 failed: FATAL:  password "
         "authentication failed for user \"erp.zhao\"",
         SignInFailure::AccountOrPassword},
        {"08001: connection to server at \"127.0.0.1\", port 5432 failed: 致命错误:  用户 "
         "\"erp.zhao\" Password 认证失败",
         SignInFailure::AccountOrPassword},
        {"28000: [ma-3.1.15]Access denied for user 'erp.zhao'@'127.0.0.1' (using password: YES)",
         SignInFailure::AccountOrPassword},
        {"08001: connection to server at \"127.0.0.1\", port 44007 failed: FATAL:  role "
         "\"erp.zhao\" is not permitted to log in",
         SignInFailure::Locked},
        {"08001: ... 致命错误:  不允许角色\"erp.zhao\" 进行登录", SignInFailure::Locked},
        {"HY000: [ma-3.1.15]Access denied, this account is locked", SignInFailure::Locked},
        {"08001: ... FATAL:  permission denied for database \"erp\"", SignInFailure::NoAccess},
        {"42000: [ma-3.1.15]Access denied for user 'erp.zhao'@'%' to database 'erp'",
         SignInFailure::NoAccess},
        {"08001: connection to server at \"127.0.0.1\", port 1 failed: Connection refused",
         SignInFailure::Unreachable},
        {"HY000: [ma-3.1.15]Can't connect to server on '127.0.0.1' (115)",
         SignInFailure::Unreachable},
        {"08001: ... FATAL:  sorry, too many clients already", SignInFailure::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(signInFailureOf(c.diagnostics), c.failure) << c.diagnostics;
}

TEST(PersonSignIn, TheProgramTakesTheSignInOnceAndThenOnlyThatPersonsNewPassword) {
    TempDir dir;
    ProcessState state(dir.path());
    EXPECT_EQ(atrium_sign_in_changed("", "pw"), 0);
    EXPECT_EQ(atrium_sign_in_changed(nullptr, "pw"), 0);
    EXPECT_FALSE(state.signIn);
    EXPECT_EQ(atrium_sign_in_changed("zhao", "first"), 1);
    EXPECT_EQ(atrium_sign_in_changed("zhao", "second"), 1);
    // Nobody else can take the running program over, password or not.
    EXPECT_EQ(atrium_sign_in_changed("manager", "manager pw"), 0);
    ASSERT_TRUE(state.signIn);
    EXPECT_EQ(state.signIn->account, "zhao");
    EXPECT_EQ(state.signIn->password, "second");

    // The session's user is the person the server knows, whatever the user file says.
    UserInfo file;
    file.loginAccount = "manager";
    EXPECT_EQ(sessionUserOf(file).account, "zhao");
    state.signIn.reset();
    EXPECT_EQ(sessionUserOf(file).account, "manager");
}
