// `atrium-admin init`, `user` and `doctor` on a company database on a server, and the real shell
// on the installation init makes.
#include <gtest/gtest.h>

#include <filesystem>

#include "server_env.h"
#include "support/demo_installation.h"
#include "support/doctor_lines.h"

namespace atrium::test {
namespace {

const char kAdminPassword[] = "server admin pw";

DemoInstallation::Init initOn(ServerKind kind) {
    return {serverDemoOptions(kind), kAdminPassword};  // --force: the database holds tables
}

ProcessResult admin(const std::vector<std::string>& args) {
    return runProcess(stagedProgram("atrium-admin"), args);
}

class ServerInit : public ::testing::TestWithParam<ServerKind> {};

TEST_P(ServerInit, MakesACompanyDatabaseTheAdministratorLogsInTo) {
    DemoInstallation made(initOn(GetParam()));
    EXPECT_EQ(made.sql("select count(*) from system_soft"), "0\n");
    EXPECT_EQ(made.sql("select count(*) from list_tx"), "0\n");
    EXPECT_EQ(made.sql("select [登陆名],[角色策略],[帐号状态] from system_password"),
              "manager\t管理员\t正常\n");
    EXPECT_EQ(made.sql("select [对象名称] from system_dx"), "联系人\n");
    EXPECT_EQ(made.sql("select [表单名称] from setup_biaodan"), "事务\n");

    ProcessResult doctor = admin({"doctor", made.dir().string()});
    EXPECT_EQ(doctor.exitCode, 0) << doctor.out << doctor.err;
    for (const char* check : {"company tables: all present", "indexes: all present",
                              "database: connected in", "clock: the server is"})
        EXPECT_EQ(doctorLine(doctor.out, check).substr(0, 8), "ok      ") << check << doctor.out;

    ProcessResult r = made.runShell("manager", kAdminPassword);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(made.screenshot())) << r.err;
    EXPECT_EQ(readFile(made.messagesLog()), "");
}

TEST_P(ServerInit, RefusesADatabaseThatHoldsTablesUnlessForced) {
    DemoInstallation made(initOn(GetParam()));
    std::vector<std::string> options = serverDemoOptions(GetParam());
    options.erase(options.begin());  // without --force
    TempDir other;
    std::vector<std::string> args = {"init", (other / "second").string()};
    args.insert(args.end(), options.begin(), options.end());
    ProcessResult refused = runProcess(stagedProgram("atrium-admin"), args, {}, "pw\n");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("tables (use --force to replace them)"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(std::filesystem::exists(other / "second/lib/systeminfo.dat"));
    EXPECT_EQ(made.sql("select count(*) from system_password"), "1\n");
}

// doctor and user against the failures they name: a missing index, a dropped table, a stopped
// server.
TEST_P(ServerInit, DoctorAndUserNameAMissingIndexADroppedTableAndAStoppedServer) {
    DemoInstallation made(initOn(GetParam()));
    const std::string dir = made.dir().string();
    made.sql(GetParam() == ServerKind::PostgreSql
                 ? "drop index system_button_jt_id"
                 : "drop index system_button_jt_id on system_button_jt");
    ProcessResult r = admin({"doctor", dir});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(doctorLine(r.out, "indexes: system_button_jt_id missing").substr(0, 8), "warning ")
        << r.out;
    EXPECT_NE(r.out.find("run atrium-admin tune " + dir), std::string::npos) << r.out;

    made.sql("drop table system_password");
    r = admin({"doctor", dir});
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_EQ(doctorLine(r.out, "company tables: system_password missing").substr(0, 8), "error   ")
        << r.out;
    r = admin({"user", "list", dir});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("the company database has no table system_password"), std::string::npos)
        << r.err;

    StoppedServer stopped(GetParam());
    r = admin({"doctor", dir});
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_EQ(doctorLine(r.out, "database: cannot connect").substr(0, 8), "error   ") << r.out;
    EXPECT_EQ(doctorLine(r.out, "company tables: not checked").substr(0, 8), "warning ") << r.out;
    r = admin({"user", "list", dir});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("atrium-admin user: cannot connect"), std::string::npos) << r.err;
}

// demo --force empties a database that holds a view as well as tables.
TEST_P(ServerInit, DemoReplacesADatabaseThatHoldsAView) {
    DemoInstallation made(initOn(GetParam()));
    ASSERT_EQ(made.sql("create view account_names as select [登陆名] from system_password"),
              "ok\n");
    TempDir other;
    std::vector<std::string> args = {"demo", (other / "demo").string()};
    const std::vector<std::string> options = serverDemoOptions(GetParam());  // with --force
    args.insert(args.end(), options.begin(), options.end());
    ProcessResult demo = admin(args);
    ASSERT_EQ(demo.exitCode, 0) << demo.err;
    const std::string dir = (other / "demo").string();
    EXPECT_EQ(admin({"sql", dir, "select count(*) from system_password"}).out, "4\n");
    EXPECT_EQ(admin({"sql", dir, "select count(*) from account_names"}).exitCode, 1);
}

// The company tables keep [登陆名] in a collation that tells letter case apart (MariaDB's
// gbk_bin, PostgreSQL's ICU collation): "MANAGER" finds no row of "manager" there, as on the
// embedded database. A second name of the administrator is refused before the server is asked,
// and the administrator's own row is the only one that answers to its name.
TEST_P(ServerInit, RefusesASecondNameOfTheAdministrator) {
    DemoInstallation made(initOn(GetParam()));
    const std::string dir = made.dir().string();
    EXPECT_EQ(made.sql("select count(*) from system_password where [登陆名]='MANAGER'"), "0\n");
    for (const char* account : {"MANAGER", "Manager"}) {
        ProcessResult r = admin({"user", "add", dir, account, "--role", "销售员"});
        EXPECT_EQ(r.exitCode, 2) << account << r.err;
        EXPECT_NE(r.err.find("in other letter case"), std::string::npos) << r.err;
    }
    EXPECT_EQ(made.sql("select [登陆名] from system_password"), "manager\n");
    // A row put there by other means is removed by itself; the administrator's stays.
    ASSERT_EQ(made.sql("insert into system_password ([登陆名],[角色策略]) values "
                       "('MANAGER','销售员')"),
              "ok\n");
    ProcessResult removed = admin({"user", "remove", dir, "MANAGER"});
    EXPECT_EQ(removed.exitCode, 0) << removed.err;
    EXPECT_EQ(made.sql("select [登陆名] from system_password"), "manager\n");
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerInit,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb),
                         [](const auto& info) { return serverKindName(info.param); });

}  // namespace
}  // namespace atrium::test
