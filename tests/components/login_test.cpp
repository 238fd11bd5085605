// The login component: its check on a real database, its export with the unattended variables,
// and its dialog.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "config/installation_files.h"
#include "config/process_state.h"
#include "installation.h"
#include "launch/product_call.h"
#include "login_check.h"
#include "login_dialog.h"
#include "support/database_lock.h"

using namespace atrium;
using atrium::test::Installation;
using atrium::test::MessageLog;

namespace {

// An installation with login.so and accounts in each state.
struct LoginInstallation : Installation {
    // Each test builds its own installation, so these rows are fresh every time. They cover a
    // password with a space and CJK letters, quotes and SQL comment marks in both fields, a locked
    // account, and a row stored with an empty hash.
    LoginInstallation() {
        linkComponent("login.so");
        // The whole UTF-8 password counts: the cases below show that "s3cret" alone, or an empty
        // password, is refused for this row.
        addAccount("alice", "正常", "s3cret 密码");
        // Quotes and "--" in the account and the password must reach the database as values: this
        // pair is expected to log in, and no row is matched by injected text.
        addAccount("o'brien", "正常", "pw'; --");
        addAccount("bob", "锁定", "bobpw");
        // The empty password leaves the hash empty, and such a row matches no password, not even
        // the empty one.
        addAccount("nohash", "正常", "");
    }
};

// Runs the export with ATRIUM_LOGIN_USER and ATRIUM_LOGIN_PASSWORD set.
int32_t unattendedLogin(const std::string& account, const std::string& password) {
    // The overwrite flag 1 replaces any value still set in the environment, so each call sees
    // exactly this pair.
    setenv("ATRIUM_LOGIN_USER", account.c_str(), 1);
    setenv("ATRIUM_LOGIN_PASSWORD", password.c_str(), 1);
    int32_t handle = 0;
    // Only the returned value is passed back: 1 for a login and 0 for a refusal in the tests
    // below. The handle is local and is not checked.
    const int32_t result = callLogin(processState().installationDir, &handle);
    // Both variables are removed at once, so later calls to callLogin without them, such as the
    // dialog tests, are not given this pair.
    unsetenv("ATRIUM_LOGIN_USER");
    unsetenv("ATRIUM_LOGIN_PASSWORD");
    return result;
}

}  // namespace

// verifyLogin runs directly on the test's own connection, so the verdicts are checked without the
// export, message boxes or the user file.
TEST(LoginCheck, JudgesAccountsOnTheRealDatabase) {
    LoginInstallation installation;
    // Account names match case-sensitively ("ALICE" is unknown). The locked state is reported only
    // with the right password; "bob" with a wrong one gets WrongPassword. The injection-shaped
    // account matches no row.
    const struct {
        const char* account;
        const char* password;
        LoginVerdict verdict;
    } cases[] = {
        {"alice", "s3cret 密码", LoginVerdict::Accepted},
        {"alice", "s3cret", LoginVerdict::WrongPassword},
        {"alice", "", LoginVerdict::WrongPassword},
        {"ALICE", "s3cret 密码", LoginVerdict::UnknownAccount},
        {"o'brien", "pw'; --", LoginVerdict::Accepted},
        {"bob", "bobpw", LoginVerdict::Locked},
        {"bob", "wrong", LoginVerdict::WrongPassword},  // the state is told only to the owner
        {"nohash", "", LoginVerdict::WrongPassword},
        {"nobody", "x", LoginVerdict::UnknownAccount},
        {"' or '1'='1", "x", LoginVerdict::UnknownAccount},
    };
    // The streamed account and password name the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(verifyLogin(installation.db(), c.account, c.password), c.verdict)
            << c.account << " / " << c.password;
}

// The built-in administrator is compared ignoring letter case, so a row under another spelling
// ("MANAGER" beside "manager") would log in unrestricted with a password of its own. Such a row
// admits nobody; the administrator's own row and every other account log in as before.
TEST(LoginCheck, ARowSpellingTheAdministratorOtherwiseAdmitsNobody) {
    LoginInstallation installation;
    // "manager" is the administrator's own row. The next two rows differ from it only in letter
    // case, and one of them is locked.
    installation.addAccount("manager", "正常", "admin pw");
    installation.addAccount("MANAGER", "正常", "other pw");
    installation.addAccount("MaNaGeR", "锁定", "third pw");
    // A row spelled differently gets AdministratorSpelledOtherwise with its own password, with a
    // wrong one, and even when locked. "manager" is checked only against its own row. "Manager"
    // has no row and is unknown, as is "managers", which differs by more than case.
    const struct {
        const char* account;
        const char* password;
        LoginVerdict verdict;
    } cases[] = {
        {"MANAGER", "other pw", LoginVerdict::AdministratorSpelledOtherwise},
        {"MANAGER", "wrong", LoginVerdict::AdministratorSpelledOtherwise},
        {"MaNaGeR", "third pw", LoginVerdict::AdministratorSpelledOtherwise},
        {"manager", "other pw", LoginVerdict::WrongPassword},
        {"manager", "admin pw", LoginVerdict::Accepted},
        {"Manager", "other pw", LoginVerdict::UnknownAccount},
        {"alice", "s3cret 密码", LoginVerdict::Accepted},
        {"managers", "x", LoginVerdict::UnknownAccount},
    };
    for (const auto& c : cases)
        EXPECT_EQ(verifyLogin(installation.db(), c.account, c.password), c.verdict)
            << c.account << " / " << c.password;

    // Once the "MANAGER" row is deleted, the same login is unknown. So the verdict comes from the
    // existence of the differently spelled row, not from the spelling typed.
    ASSERT_TRUE(installation.db().execute("delete from system_password where [登陆名]='MANAGER'"));
    EXPECT_EQ(verifyLogin(installation.db(), "MANAGER", "other pw"), LoginVerdict::UnknownAccount);
}

TEST(LoginComponent, ARowSpellingTheAdministratorOtherwiseIsToldAndRefused) {
    LoginInstallation installation;
    installation.addAccount("MANAGER", "正常", "other pw");
    MessageLog messages;
    // The export refuses with 0, and the user file still names "previous", the account it held
    // before this login.
    EXPECT_EQ(unattendedLogin("MANAGER", "other pw"), 0);
    EXPECT_EQ(installation.loggedInAccount(), "previous");
    // Unlike plain refusals, this verdict is shown as a box: flags 0x40010, title 错误, then the
    // verdict's own text.
    EXPECT_EQ(messages.lines(), std::vector<std::string>{
                                    "0x40010\t错误\t" +
                                    loginVerdictText(LoginVerdict::AdministratorSpelledOtherwise)});
    // The verdict text must mention letter case (大小写), so the user learns why the row is refused.
    EXPECT_NE(loginVerdictText(LoginVerdict::AdministratorSpelledOtherwise).find("大小写"),
              std::string::npos);
}

TEST(LoginComponent, TheRightPairLogsInAndWritesTheUserFile) {
    LoginInstallation installation;
    MessageLog messages;
    // 1 means logged in. The user file now names alice, as read back through loggedInAccount.
    EXPECT_EQ(unattendedLogin("alice", "s3cret 密码"), 1);
    EXPECT_EQ(installation.loggedInAccount(), "alice");
    // The user file is read back with the same sealed-file spec, and it must hold five values.
    SealedFileRead user = loadInstallationFile(installation.dir(), userInfoSpec());
    ASSERT_EQ(user.status, SealedFileStatus::Ok);
    ASSERT_EQ(user.values.size(), 5u);
    // Index 0 keeps the company name the installation had, while indexes 1, 3 and 4 are written
    // empty. The account itself is covered by loggedInAccount above.
    EXPECT_EQ(user.values[0].data, test::kCompanyName);  // the company name is kept
    EXPECT_EQ(user.values[1].data, "");
    EXPECT_EQ(user.values[3].data, "");
    EXPECT_EQ(user.values[4].data, "");
    // A successful unattended login shows no message box.
    EXPECT_TRUE(messages.lines().empty());

    // A second login in the same installation replaces the account, and the quote in "o'brien"
    // survives into the user file.
    EXPECT_EQ(unattendedLogin("o'brien", "pw'; --"), 1);
    EXPECT_EQ(installation.loggedInAccount(), "o'brien");
}

TEST(LoginComponent, RefusedLoginsReturnZeroAndLeaveTheUserFile) {
    LoginInstallation installation;
    MessageLog messages;
    // A wrong password, a locked account, an unknown account and an empty-hash row all return 0
    // and leave "previous" in the user file. Unlike the administrator case or database errors,
    // none of them shows a box.
    for (const auto& [account, password] : std::vector<std::pair<std::string, std::string>>{
             {"alice", "wrong"}, {"bob", "bobpw"}, {"nobody", "x"}, {"nohash", ""}}) {
        EXPECT_EQ(unattendedLogin(account, password), 0) << account;
        EXPECT_EQ(installation.loggedInAccount(), "previous") << account;
    }
    EXPECT_TRUE(messages.lines().empty());
}

TEST(LoginComponent, AnUnreadableSettingsFileRefusesTheLoginWithoutEndingTheProgram) {
    LoginInstallation installation;
    MessageLog messages;
    // Removing the settings file leaves no connection string. The export still returns 0 to its
    // caller, rather than ending the process, and shows a box with the code CONNO.
    std::filesystem::remove(installation.dir() / "lib/Connect.dat");
    EXPECT_EQ(unattendedLogin("alice", "s3cret 密码"), 0);
    EXPECT_EQ(installation.loggedInAccount(), "previous");
    EXPECT_EQ(messages.lines(), std::vector<std::string>{
                                    "0x40010\t错误\t文件系统错误，请关闭后运行！错误代码：CONNO"});
}

// A database locked by another program gives no answer about any account: the user is told that
// the company database could not be read, never that the account or password is wrong.
TEST(LoginComponent, ALockedDatabaseIsToldAsUnreadableNeverAsAWrongAccount) {
    LoginInstallation installation;
    // With the installed connection string, each locked attempt gives up after the driver's
    // five-second wait instead of its much longer default.
    installation.useInstalledConnectionString();
    MessageLog messages;
    // The lock is held by a separate process for this scope. held() must be true, or the logins
    // below would not meet a lock at all.
    test::LockInAnotherProcess lock(installation.databaseFile());
    ASSERT_TRUE(lock.held());
    // An existing and a missing account must get the same answer, so a locked database tells
    // nothing about which accounts exist.
    for (const char* account : {"alice", "nobody"}) {
        EXPECT_EQ(unattendedLogin(account, "s3cret 密码"), 0) << account;
        EXPECT_EQ(installation.loggedInAccount(), "previous") << account;
    }
    const std::string told = "0x40010\t错误\t" + std::string(kDatabaseUnreadableText);
    // One box per attempt, both carrying the unreadable-database text and neither a wrong-account
    // text.
    EXPECT_EQ(messages.lines(), (std::vector<std::string>{told, told}));
}

// A damaged database fails while the account's row is read (the driver prepares the statement
// and meets the damage at the first fetch): that is no answer about the account either.
TEST(LoginComponent, AReadThatFailsAtItsFirstFetchIsToldAsUnreadable) {
    LoginInstallation installation;
    MessageLog messages;
    // The pages of the accounts' table and its indexes are overwritten; the schema stays, so
    // the statement is still accepted.
    ResultSet roots = installation.db().query(
        "select rootpage from sqlite_master where tbl_name='system_password'");
    std::vector<long> pages;
    // Every sqlite_master entry for the table, meaning the table itself and each of its indexes,
    // yields one root page. readField(1) is the only selected column.
    for (; roots.isOnRow(); roots.next()) pages.push_back(std::stol(roots.readField(1)));
    // SQLite numbers pages from 1, so page n starts at byte (n-1)*pageSize. For example, page 2 of
    // a 4096-byte-page file starts at byte 4096.
    const long pageSize = std::stol(installation.db().query("pragma page_size").readField(1));
    roots.close();
    // The result set and the test's own connection are closed first, so no connection in this
    // process has the file open while its bytes change.
    installation.db().close();
    // Without root pages nothing would be damaged, and the checks below would prove nothing.
    ASSERT_FALSE(pages.empty());
    {
        // in|out opens the existing file without truncating it, which out alone would do. binary
        // keeps the written bytes unchanged.
        std::fstream file(installation.databaseFile(),
                          std::ios::in | std::ios::out | std::ios::binary);
        for (long page : pages) {
            file.seekp((page - 1) * pageSize);
            // Each root page becomes all 0xff bytes. The enclosing block closes the stream,
            // flushing it, before the database is opened again.
            file << std::string(static_cast<size_t>(pageSize), '\xff');
        }
    }
    DbConnection db;
    // The database is opened the component's way, and "" means no error. Opening succeeds because
    // the schema pages were left intact.
    ASSERT_EQ(openInstallationDatabase(db, installation.dir()), "");
    // Both accounts get DatabaseUnreadable, not UnknownAccount, because the failed first fetch is
    // no answer about any row.
    for (const char* account : {"alice", "nobody"})
        EXPECT_EQ(verifyLogin(db, account, "s3cret 密码"), LoginVerdict::DatabaseUnreadable)
            << account;
    // This connection is closed before the export opens its own. The export then shows exactly one
    // box with the unreadable text.
    db.close();
    EXPECT_EQ(unattendedLogin("alice", "s3cret 密码"), 0);
    EXPECT_EQ(messages.lines(),
              std::vector<std::string>{"0x40010\t错误\t" + std::string(kDatabaseUnreadableText)});
}

TEST(LoginComponent, TheDialogTellsALockedDatabaseAndLogsInOnceItIsFree) {
    LoginInstallation installation;
    installation.useInstalledConnectionString();
    // The lock is held through a unique_ptr so the dialog callback can release it between the two
    // clicks.
    auto lock = std::make_unique<test::LockInAnotherProcess>(installation.databaseFile());
    ASSERT_TRUE(lock->held());
    QString toldWhileLocked;
    // WhenModalShown runs this callback once the login dialog is shown modally. The first click
    // meets the lock, and the label's text is captured before the retry.
    test::WhenModalShown typing([&](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("帐号")->setText("alice");
        dialog->findChild<QLineEdit*>("密码")->setText("s3cret 密码");
        dialog->findChild<QPushButton*>("登录")->click();
        toldWhileLocked = dialog->findChild<QLabel*>("提示信息")->text();
        lock.reset();  // the other program lets go; the same password is tried again
        dialog->findChild<QPushButton*>("登录")->click();
    });
    int32_t handle = 0;
    // 1 shows that the unreadable first attempt did not end the dialog and that the retry logged
    // in.
    EXPECT_EQ(callLogin(installation.dir(), &handle), 1);
    EXPECT_TRUE(typing.acted());
    EXPECT_EQ(toldWhileLocked.toStdString(), kDatabaseUnreadableText);
    EXPECT_EQ(installation.loggedInAccount(), "alice");
}

TEST(LoginComponent, TheDialogLogsInThroughTheExport) {
    LoginInstallation installation;
    MessageLog messages;
    // The dialog's fields and buttons are found by their object names: account 帐号, password 密码,
    // login button 登录.
    test::WhenModalShown typing([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("帐号")->setText("alice");
        dialog->findChild<QLineEdit*>("密码")->setText("s3cret 密码");
        dialog->findChild<QPushButton*>("登录")->click();
    });
    int32_t handle = 0;
    // The export returns 1 only after the typed pair has been accepted and the dialog has ended.
    EXPECT_EQ(callLogin(installation.dir(), &handle), 1);
    EXPECT_TRUE(typing.acted());
    EXPECT_EQ(installation.loggedInAccount(), "alice");
}

TEST(LoginComponent, CancellingTheDialogRefusesTheLogin) {
    LoginInstallation installation;
    test::WhenModalShown cancelling(
        [](QWidget* dialog) { dialog->findChild<QPushButton*>("取消")->click(); });
    int32_t handle = 0;
    // A cancelled dialog returns 0 and leaves "previous" in the user file.
    EXPECT_EQ(callLogin(installation.dir(), &handle), 0);
    EXPECT_TRUE(cancelling.acted());
    EXPECT_EQ(installation.loggedInAccount(), "previous");
}

namespace {

// Drives a LoginDialog without a database: its check function records every pair it is handed and
// answers by account name.
struct DialogDriver {
    std::vector<std::pair<std::string, std::string>> tried;
    int finishedWith = -1;  // the dialog's result once it has ended
    // Members are initialised in declaration order, so `tried` exists before the dialog whose
    // check records into it is built.
    LoginDialog dialog{[this](const std::string& account, const std::string& password) {
        tried.emplace_back(account, password);
        // "bob" is always Locked and "busy" always unreadable. Any other account is accepted only
        // with the password "right".
        if (account == "bob") return LoginVerdict::Locked;
        if (account == "busy") return LoginVerdict::DatabaseUnreadable;
        return password == "right" ? LoginVerdict::Accepted : LoginVerdict::WrongPassword;
    }};

    DialogDriver() {
        // finished is emitted when the dialog is accepted or rejected. Recording its result lets
        // tests see the end without running exec; the value stays -1 until then.
        QObject::connect(&dialog, &QDialog::finished,
                         [this](int result) { finishedWith = result; });
    }

    // Fills both fields by object name and clicks 登录, so the check runs within this call.
    void attempt(const QString& account, const QString& password) {
        dialog.findChild<QLineEdit*>("帐号")->setText(account);
        dialog.findChild<QLineEdit*>("密码")->setText(password);
        dialog.findChild<QPushButton*>("登录")->click();
    }
    QString feedback() const { return dialog.findChild<QLabel*>("提示信息")->text(); }
    QString passwordField() const { return dialog.findChild<QLineEdit*>("密码")->text(); }
};

}  // namespace

TEST(LoginDialog, AWrongPasswordLetsTheUserTryAgain) {
    DialogDriver d;
    d.attempt("alice", "wrong");
    EXPECT_EQ(d.finishedWith, -1);
    // One failure uses one attempt: two are left, and the feedback names that count.
    EXPECT_EQ(d.dialog.attemptsLeft(), 2);
    EXPECT_EQ(d.feedback(), QString::fromUtf8("帐号或密码错误，请重新输入！（还可以再试 2 次）"));
    EXPECT_EQ(d.passwordField(), "");  // the wrong password does not stay in the field
    // The account is trimmed before use: " alice " is kept as "alice".
    d.attempt(" alice ", "right");
    EXPECT_EQ(d.finishedWith, QDialog::Accepted);
    EXPECT_EQ(d.dialog.account(), "alice");
}

TEST(LoginDialog, ThreeFailuresEndTheLogin) {
    DialogDriver d;
    MessageLog messages;
    d.attempt("alice", "a");
    // A locked verdict counts as a failed attempt too, and its message shows one attempt left.
    d.attempt("bob", "b");
    EXPECT_EQ(d.feedback(),
              QString::fromUtf8("对不起，您的帐号已被锁定，谢谢！（还可以再试 1 次）"));
    EXPECT_EQ(d.finishedWith, -1);
    // The third failure rejects the dialog and shows a warning box with flags 0x40030 and title
    // 警告.
    d.attempt("alice", "c");
    EXPECT_EQ(d.finishedWith, QDialog::Rejected);
    EXPECT_EQ(d.dialog.attemptsLeft(), 0);
    EXPECT_EQ(messages.lines(),
              std::vector<std::string>{"0x40030\t警告\t登录失败的次数太多，本次登录已取消！"});
}

TEST(LoginDialog, AnUnreadableDatabaseIsToldAndTheAttemptDoesNotCount) {
    DialogDriver d;
    // More unreadable attempts than the limit leave the dialog open with every attempt still
    // available.
    for (int i = 0; i < kLoginAttempts + 1; ++i) d.attempt("busy", "pw");
    EXPECT_EQ(d.finishedWith, -1);
    EXPECT_EQ(d.dialog.attemptsLeft(), kLoginAttempts);
    EXPECT_EQ(d.feedback().toStdString(), kDatabaseUnreadableText);
    EXPECT_EQ(d.passwordField(), "pw");  // kept for the next try
}

TEST(LoginDialog, AnEmptyAccountIsNotAnAttempt) {
    DialogDriver d;
    // An account of only spaces is empty after trimming. The check is never called, no attempt is
    // used, and the user is asked for an account.
    d.attempt("  ", "whatever");
    EXPECT_TRUE(d.tried.empty());
    EXPECT_EQ(d.finishedWith, -1);
    EXPECT_EQ(d.dialog.attemptsLeft(), kLoginAttempts);
    EXPECT_EQ(d.feedback(), QString::fromUtf8("请输入帐号！"));
}
