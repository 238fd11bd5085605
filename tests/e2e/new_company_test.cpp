// The real shell on an installation that `atrium-admin init` made: a new company database with
// no modules, workbenches or reminders, and the accounts the administrator adds.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "config/preferences.h"
#include "support/demo_installation.h"

using namespace atrium;
using atrium::test::DemoInstallation;
using atrium::test::ProcessResult;

namespace {

const char kAdminPassword[] = "Verwalter 2024";

ProcessResult admin(const std::vector<std::string>& args, const std::string& input = {}) {
    return test::runProcess(test::stagedProgram("atrium-admin"), args, {}, input);
}

}  // namespace

TEST(NewCompany, TheAdministratorLogsInToAnEmptyWorkingWindow) {
    DemoInstallation made(
        DemoInstallation::Init{{"--company", "东方动力有限公司"}, kAdminPassword});
    const std::filesystem::path marks = made / "marks.txt";
    ProcessResult r =
        made.runShell("manager", kAdminPassword, {{"ATRIUM_READY_MARK", marks.string()}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(made.screenshot())) << r.err;
    EXPECT_EQ(test::readFile(made.messagesLog()), "");
    EXPECT_NE(test::readFile(marks).find("ready"), std::string::npos);
    // The start-up ran to its end on the empty tables and wrote what it writes.
    EXPECT_EQ(readPreference(made.dir(), kNoWizardKey), "Y");
    EXPECT_EQ(made.sql("select [是否在线] from system_user_zt where [帐号]='manager'"), "Y\n");
    EXPECT_NE(made.sql("select [项目值] from system_info where [项目]='提醒触发日期'"), "");
    EXPECT_EQ(made.sql("select count(*) from system_dx"), "1\n");
    EXPECT_EQ(made.sql("select count(*) from setup_biaodan"), "1\n");
}

// An account added, given a password, locked and unlocked with atrium-admin, as the login sees it.
TEST(NewCompany, TheLoginFollowsTheAccountsTheAdministratorKeeps) {
    DemoInstallation made(DemoInstallation::Init{{}, kAdminPassword});
    const std::string dir = made.dir().string();
    ASSERT_EQ(admin({"user", "add", dir, "lina", "--role", "仓库管理员"}).exitCode, 0);
    ASSERT_EQ(admin({"passwd", dir, "lina", "-"}, "lina-pw\n").exitCode, 0);
    ASSERT_EQ(admin({"user", "lock", dir, "lina"}).exitCode, 0);
    struct Step {
        std::vector<std::string> before;  // an atrium-admin command first, when given
        std::string account, password;
        bool windowShown;
    } steps[] = {
        {{}, "manager", "atrium", false},  // the demo's password is no password here
        {{}, "lina", "lina-pw", false},    // locked
        {{"user", "unlock", dir, "lina"}, "lina", "lina-pw", true},
        {{"user", "remove", dir, "lina"}, "lina", "lina-pw", false},
        {{}, "manager", kAdminPassword, true},
    };
    for (const Step& s : steps) {
        if (!s.before.empty()) {
            ASSERT_EQ(admin(s.before).exitCode, 0) << s.before[1];
        }
        std::filesystem::remove(made.screenshot());
        ProcessResult r = made.runShell(s.account, s.password);
        EXPECT_EQ(r.exitCode, 0) << s.account << r.err;
        EXPECT_EQ(std::filesystem::exists(made.screenshot()), s.windowShown)
            << s.account << " " << s.password;
    }
}
