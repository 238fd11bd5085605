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
    const std::string row = made.sql(
        "select [帐号状态],[密码散列] from system_password where [登陆名]='" + account + "'");
    if (row.empty()) return judgeLogin(AccountRead{AccountLookup::NoSuchAccount, {}}, password);
    const size_t tab = row.find('\t');
    return judgeLogin(
        AccountRead{AccountLookup::Found,
                    AccountRow{row.substr(0, tab), row.substr(tab + 1, row.size() - tab - 2)}},
        password);
}

}  // namespace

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
        {{"user", "role", dir, "MANAGER", "销售员"}, "", 1, "whose role is always 管理员"},
        {{"user", "remove", dir, "manager"}, "", 1, "built-in administrator and cannot be removed"},
        {{"user", "remove", dir, "Manager"}, "", 1, "built-in administrator and cannot be removed"},
        {{"user", "remove", dir, "nobody"}, "", 1, "no account nobody"},
    };
    for (const Step& s : steps) {
        ProcessResult r = admin(s.args, s.input);
        EXPECT_EQ(r.exitCode, s.exitCode) << s.args[1] << " " << s.args.back() << r.err;
        EXPECT_NE((s.exitCode == 0 ? r.out : r.err).find(s.said), std::string::npos)
            << r.out << r.err;
    }
    EXPECT_EQ(loginOf(made, "zhangwei", "pw of zhangwei"), LoginVerdict::Locked);
    EXPECT_EQ(made.sql("select [姓名],[角色策略],[帐号状态] from system_password where "
                       "[登陆名]='zhangwei'"),
              "张伟\t仓库管理员\t锁定\n");

    ProcessResult list = admin({"user", "list", dir});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.out,
              "ACCOUNT   NAME        ROLE        STATE  PASSWORD\n"
              "manager   系统管理员  管理员      正常   set       built-in administrator\n"
              "zhangwei  张伟        仓库管理员  锁定   set\n");

    ASSERT_EQ(admin({"user", "unlock", dir, "zhangwei"}).exitCode, 0);
    EXPECT_EQ(loginOf(made, "zhangwei", "pw of zhangwei"), LoginVerdict::Accepted);
    ASSERT_EQ(admin({"user", "remove", dir, "zhangwei"}).exitCode, 0);
    EXPECT_EQ(loginOf(made, "zhangwei", "pw of zhangwei"), LoginVerdict::UnknownAccount);
    EXPECT_EQ(loginOf(made, "manager", test::kDemoPassword), LoginVerdict::Accepted);
}

// The failures a command names instead of a wrong result: a table the database lacks, and a
// database that cannot be reached.
TEST(AdminUser, SaysWhenTheAccountsTableIsMissingOrTheServerUnreachable) {
    DemoInstallation made(DemoInstallation::Init{});
    const std::string dir = made.dir().string();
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
