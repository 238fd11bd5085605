// `atrium-admin user`: the accounts of the company database, on a new embedded installation.
#include <gtest/gtest.h>

#include "accounts.h"
#include "support/demo_installation.h"

using namespace atrium;
using atrium::test::DemoInstallation;
using atrium::test::ProcessResult;

namespace {

ProcessResult admin(const std::vector<std::string>& args, const std::string& input = {}) {
    return test::runProcess(test::stagedProgram("atrium-admin"), args, {}, input);
}

// What the login decides for the account with this password, from its row as stored.
LoginVerdict loginOf(const DemoInstallation& made, const std::string& account,
                     const std::string& password) {
    // made.sql prints each row as tab-separated fields ending in a newline; the account name goes
    // into the SQL text as given.
    const std::string row = made.sql(
        "select [帐号状态],[密码散列] from system_password where [登陆名]='" + account + "'");
    // No output means no row, and judgeLogin is asked about a missing account.
    if (row.empty()) return judgeLogin(AccountRead{AccountLookup::NoSuchAccount, {}}, password);
    // The row is the state, a tab, then the hash and a newline.
    const size_t tab = row.find('\t');
    // The hash starts after the tab and stops before the trailing newline, hence size − tab − 2.
    // For example "S\tHHHH\n" has size 7 and tab 1, giving 7 − 1 − 2 = 4 characters.
    return judgeLogin(AccountRead{AccountLookup::Found,
                                  AccountRow{row.substr(0, tab),
                                             row.substr(tab + 1, row.size() - tab - 2), account}},
                      password);
}

}  // namespace

// Steps run in order and build on each other: the second add fails because the first made
// zhangwei, and passwd, lock and role then act on that account.
TEST(AdminUser, AddsLocksUnlocksChangesTheRoleOfAndRemovesAnAccount) {
    DemoInstallation made(DemoInstallation::Init{});
    const std::string dir = made.dir().string();
    struct Step {
        std::vector<std::string> args;
        std::string input;
        int exitCode;
        std::string said;  // in the output (exit 0) or the error (exit 1)
    } steps[] = {
        {{"user", "add", dir, "zhangwei", "--role", "销售员", "--name", "张伟"},
         "",
         0,
         "added with the role 销售员\n  its password: atrium-admin passwd " + dir + " zhangwei -"},
        {{"user", "add", dir, "zhangwei", "--role", "销售员"},
         "",
         1,
         "the account zhangwei exists"},
        {{"passwd", dir, "zhangwei", "-"}, "pw of zhangwei\n", 0, "password of zhangwei set"},
        {{"user", "lock", dir, "zhangwei"}, "", 0, "zhangwei locked"},
        {{"user", "lock", dir, "nobody"}, "", 1, "no account nobody in system_password"},
        {{"user", "role", dir, "zhangwei", "仓库管理员"}, "", 0, "now has the role 仓库管理员"},
        {{"user", "role", dir, "manager", "销售员"}, "", 1, "whose role is always 管理员"},
        {{"user", "remove", dir, "manager"}, "", 1, "built-in administrator and cannot be removed"},
        {{"user", "remove", dir, "Manager"}, "", 1, "built-in administrator and cannot be removed"},
        {{"user", "remove", dir, "nobody"}, "", 1, "no account nobody"},
    };
    // A step's expected text is looked for in standard output on success and in standard error
    // otherwise.
    for (const Step& s : steps) {
        ProcessResult r = admin(s.args, s.input);
        EXPECT_EQ(r.exitCode, s.exitCode) << s.args[1] << " " << s.args.back() << r.err;
        EXPECT_NE((s.exitCode == 0 ? r.out : r.err).find(s.said), std::string::npos)
            << r.out << r.err;
    }
    // The right password still gives Locked, so the lock is judged before the password.
    EXPECT_EQ(loginOf(made, "zhangwei", "pw of zhangwei"), LoginVerdict::Locked);
    // The stored row carries the name from --name, the role from the role step, and the locked
    // state.
    EXPECT_EQ(made.sql("select [姓名],[角色策略],[帐号状态] from system_password where "
                       "[登陆名]='zhangwei'"),
              "张伟\t仓库管理员\t锁定\n");

    ProcessResult list = admin({"user", "list", dir});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    // list pads columns by display width, counting each Chinese character as two columns (for
    // example 系统管理员 takes 10 of its 12 columns). The built-in administrator's row carries a note
    // after PASSWORD.
    EXPECT_EQ(list.out,
              "ACCOUNT   NAME        ROLE        STATE  PASSWORD\n"
              "manager   系统管理员  管理员      正常   set       built-in administrator\n"
              "zhangwei  张伟        仓库管理员  锁定   set\n");

    // The earlier password is accepted again after unlock.
    ASSERT_EQ(admin({"user", "unlock", dir, "zhangwei"}).exitCode, 0);
    EXPECT_EQ(loginOf(made, "zhangwei", "pw of zhangwei"), LoginVerdict::Accepted);
    ASSERT_EQ(admin({"user", "remove", dir, "zhangwei"}).exitCode, 0);
    // After remove, the row is gone and the login finds no such account.
    EXPECT_EQ(loginOf(made, "zhangwei", "pw of zhangwei"), LoginVerdict::UnknownAccount);
    // The built-in administrator still signs in with the demo password after all the steps above.
    EXPECT_EQ(loginOf(made, "manager", test::kDemoPassword), LoginVerdict::Accepted);
}

// The failures a command names instead of a wrong result: a table the database lacks, and a
// database that cannot be reached.
TEST(AdminUser, SaysWhenTheAccountsTableIsMissingOrTheServerUnreachable) {
    DemoInstallation made(DemoInstallation::Init{});
    const std::string dir = made.dir().string();
    // made.sql answers "ok" for a statement that returns no rows.
    ASSERT_EQ(made.sql("drop table system_password"), "ok\n");
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"user", "list", dir},
                                               {"user", "add", dir, "lina", "--role", "仓库管理员"},
                                               {"user", "lock", dir, "manager"},
                                               {"user", "remove", dir, "lina"}}) {
        ProcessResult r = admin(args);
        EXPECT_EQ(r.exitCode, 1) << args[1];
        EXPECT_NE(r.err.find("the company database has no table system_password"),
                  std::string::npos)
            << r.err;
        // A failure prints nothing to standard output, not even a partial listing before the
        // error.
        EXPECT_EQ(r.out, "");
    }

    // A MySQL server at an address where none listens.
    ASSERT_EQ(admin({"connect", dir, "--kind", "0", "--server", "127.0.0.1", "--port", "1",
                     "--database", "atrium", "--user", "atrium"})
                  .exitCode,
              0);
    ProcessResult r = admin({"user", "list", dir});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("atrium-admin user: cannot connect"), std::string::npos) << r.err;
}

// The system compares accounts with the administrator ignoring letter case, and the database
// keeps texts in GBK: an account under another spelling of the administrator, and a name GBK
// cannot hold (stored as "x?", then found again by "x😃"), are refused before anything is
// written.
TEST(AdminUser, RefusesASecondNameOfTheAdministratorAndTextsTheDatabaseCannotHold) {
    DemoInstallation made(DemoInstallation::Init{});
    const std::string dir = made.dir().string();
    // What "x😀" would become, and an account to be changed.
    ASSERT_EQ(made.sql("insert into system_password ([登陆名],[姓名],[角色策略]) values "
                       "('x?','','销售员'),('lina','','仓库管理员')"),
              "ok\n");
    // Every account column, ordered by ID, so any change written by a refused command shows up as
    // a difference from before.
    const std::string accounts =
        "select [登陆名],[姓名],[角色策略],[帐号状态],[密码散列] from "
        "system_password order by [ID]";
    const std::string before = made.sql(accounts);
    struct Case {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"user", "add", dir, "MANAGER", "--role", "销售员"},
         "MANAGER is the built-in administrator manager in other letter case"},
        {{"user", "add", dir, "Manager", "--role", "管理员"}, "in other letter case"},
        {{"user", "role", dir, "MANAGER", "销售员"}, "in other letter case"},
        {{"user", "add", dir, "x😀", "--role", "销售员"},
         "ACCOUNT \"x😀\" holds a character that cannot be stored"},
        {{"user", "add", dir, "zhao", "--role", "销售员😀"}, "--role"},
        {{"user", "add", dir, "zhao", "--role", "销售员", "--name", "Œdipe"}, "--name"},
        {{"user", "remove", dir, "x😃"}, "ACCOUNT"},
        {{"user", "lock", dir, "x😃"}, "ACCOUNT"},
        {{"user", "unlock", dir, "x\xFF"}, "ACCOUNT"},
        {{"user", "role", dir, "x😃", "仓库管理员"}, "ACCOUNT"},
        {{"user", "role", dir, "lina", "😀"}, "ROLE"},
        {{"passwd", dir, "x😃", "pw"}, "ACCOUNT"},
        {{"sql", dir, "delete from system_password where [登陆名]='x😃'"}, "STATEMENT"},
        {{"connect", dir, "--kind", "7", "--server", "db😀.example"}, "--server"},
        {{"init", dir + "/second", "--company", "东方😀"}, "--company"},
    };
    // These refusals exit 2 and print nothing to standard output.
    for (const Case& c : cases) {
        ProcessResult r = admin(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args[1] << " " << c.args[3] << "\n" << r.out << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // The table is exactly as before, so no command aimed at x😃 touched the stored x? row.
    EXPECT_EQ(made.sql(accounts), before);
    // init into a subfolder was refused for its --company text, so the folder was never made.
    EXPECT_FALSE(std::filesystem::exists(made / "second"));
    // The administrator under its own spelling, and texts GBK holds, are taken.
    EXPECT_EQ(admin({"user", "role", dir, "lina", "库管·华东"}).exitCode, 0);
    // é and 库管·华东 are texts GBK holds, so both commands succeed.
    EXPECT_EQ(admin({"user", "add", dir, "zhao", "--role", "销售员", "--name", "José"}).exitCode,
              0);
    // lina was inserted with an empty name, so her row starts with a tab; ordering by account puts
    // lina first.
    EXPECT_EQ(made.sql("select [姓名],[角色策略] from system_password where [登陆名] in "
                       "('lina','zhao') order by [登陆名]"),
              "\t库管·华东\nJosé\t销售员\n");
}

// A row under another spelling of the administrator that came into the database some other way
// is shown as what it is and can be removed, by itself: the administrator's own row stays.
TEST(AdminUser, ListsAndRemovesARowUnderAnotherSpellingOfTheAdministrator) {
    DemoInstallation made(DemoInstallation::Init{});
    const std::string dir = made.dir().string();
    // The uppercase row is inserted straight into the table, bypassing the checks that user add
    // applies.
    ASSERT_EQ(made.sql("insert into system_password ([登陆名],[姓名],[角色策略],[帐号状态]) values "
                       "('MANAGER','冒名','销售员','正常')"),
              "ok\n");
    ProcessResult list = admin({"user", "list", dir});
    // Searching for a newline followed by "MANAGER " finds the start of that row's own line, not
    // the lowercase administrator's row.
    const size_t line = list.out.find("\nMANAGER ");
    ASSERT_NE(line, std::string::npos) << list.out;
    // The row runs from just after that newline up to the next one.
    const std::string row = list.out.substr(line + 1, list.out.find('\n', line + 1) - line - 1);
    // The row must show 管理员, which none of its stored fields hold.
    EXPECT_NE(row.find("管理员"), std::string::npos) << row;
    EXPECT_NE(row.find("another spelling of the built-in administrator"), std::string::npos) << row;
    ProcessResult removed = admin({"user", "remove", dir, "MANAGER"});
    EXPECT_EQ(removed.exitCode, 0) << removed.err;
    EXPECT_NE(removed.out.find("MANAGER removed"), std::string::npos);
    // Only the lowercase administrator's row remains.
    EXPECT_EQ(made.sql("select [登陆名] from system_password"), "manager\n");
    // With the uppercase row gone, the name now refers to the administrator and is refused, and
    // the administrator's row stays.
    ProcessResult again = admin({"user", "remove", dir, "MANAGER"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("built-in administrator and cannot be removed"), std::string::npos);
    EXPECT_EQ(made.sql("select [登陆名] from system_password"), "manager\n");
}

// A row that cannot be read is no answer about the account: with a column of the accounts table
// gone, each command says it could not read the account and changes nothing.
TEST(AdminUser, AnAccountRowThatCannotBeReadIsNeverNoAccount) {
    DemoInstallation made(DemoInstallation::Init{});
    const std::string dir = made.dir().string();
    ASSERT_EQ(made.sql("insert into system_password ([登陆名],[角色策略]) values ('lina','仓管')"),
              "ok\n");
    // Dropping the hash column leaves rows that exist but cannot be read as accounts.
    ASSERT_EQ(made.sql("alter table system_password drop column [密码散列]"), "ok\n");
    const std::string accounts = "select * from system_password order by [ID]";
    const std::string before = made.sql(accounts);
    // Add of a new name and lock of a name with no row are included: even these must report an
    // unreadable account, not an absent one.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"user", "lock", dir, "lina"},
             {"user", "unlock", dir, "lina"},
             {"user", "role", dir, "lina", "销售员"},
             {"user", "remove", dir, "lina"},
             {"user", "add", dir, "zhao", "--role", "销售员"},
             {"user", "lock", dir, "nobody"},
         }) {
        ProcessResult r = admin(args);
        EXPECT_EQ(r.exitCode, 1) << args[1] << " " << args[3];
        // args[3] is the account name in every case.
        EXPECT_NE(r.err.find("cannot read the account " + args[3] + " from system_password"),
                  std::string::npos)
            << r.err;
        // The reply must never claim there is no account.
        EXPECT_EQ(r.err.find("no account"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(made.sql(accounts), before);
}

TEST(AdminUser, ListShowsControlCharactersEscaped) {
    DemoInstallation made(DemoInstallation::Init{});
    // char(27) starts a terminal escape sequence, char(7) is BEL, and char(10) puts a newline
    // inside the name.
    ASSERT_EQ(made.sql("insert into system_password ([登陆名],[姓名],[角色策略],[帐号状态]) values "
                       "('e' || char(27) || ']0;owned' || char(7), '张' || char(10) || '伟', "
                       "'销售员', '正常')"),
              "ok\n");
    ProcessResult list = admin({"user", "list", made.dir().string()});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    // Each control byte is written as \x and two uppercase hex digits, and the name keeps its own
    // column rather than breaking the line.
    EXPECT_NE(list.out.find("e\\x1B]0;owned\\x07  张\\x0A伟"), std::string::npos) << list.out;
    // No raw ESC or BEL reaches standard output anywhere.
    EXPECT_EQ(list.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(list.out.find('\x07'), std::string::npos);
}

// A password read from standard input is one line of at most 1024 bytes without NUL; any other
// is refused and the stored hash stays.
TEST(AdminUser, APasswordFromStandardInputIsBoundedAndHoldsNoNul) {
    DemoInstallation made(DemoInstallation::Init{});
    const std::string dir = made.dir().string();
    const std::string hash = "select [密码散列] from system_password where [登陆名]='manager'";
    // The manager's stored hash, read once to compare against after each refused input.
    const std::string before = made.sql(hash);
    struct Case {
        std::string input;
        const char* said;
    } refused[] = {
        {std::string(1025, 'p') + "\n", "the password is longer than 1024 bytes"},
        {std::string(5000000, 'p'), "the password is longer than 1024 bytes"},
        {std::string("pass\0word\n", 10), "the password holds a NUL character"},
        {"", "no password on standard input"},
    };
    // Each refused input exits 1 and leaves the stored hash as it was before.
    for (const Case& c : refused) {
        ProcessResult r = admin({"passwd", dir, "manager", "-"}, c.input);
        EXPECT_EQ(r.exitCode, 1) << c.said;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(made.sql(hash), before) << c.said;
    }
    const std::string longest(1024, 'q');
    // 1024 bytes plus CR LF: the line ending is not counted against the limit, and the CR is
    // dropped too, since the login then accepts the 1024 q characters alone.
    ProcessResult set = admin({"passwd", dir, "manager", "-"}, longest + "\r\n");
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(loginOf(made, "manager", longest), LoginVerdict::Accepted);
}
