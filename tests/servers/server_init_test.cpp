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

INSTANTIATE_TEST_SUITE_P(Servers, ServerInit,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb),
                         [](const auto& info) { return serverKindName(info.param); });

}  // namespace
}  // namespace atrium::test
