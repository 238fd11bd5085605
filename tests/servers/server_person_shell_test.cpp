// The real shell where every person signs in to the server as themselves: a demo installation
// on the server converted by `atrium-admin secure`, the shell started as the administrator and
// as a 销售员 with the one-time passwords, its timers writing the person's own rows, and nothing
// in the workstation's files to sign in with.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <thread>

#include "company/open_connection.h"
#include "config/preferences.h"
#include "config/process_state.h"
#include "server_env.h"
#include "support/demo_installation.h"

namespace atrium::test {
namespace {

class PersonShell : public ::testing::TestWithParam<ServerKind> {
  protected:
    void SetUp() override {
        const std::string p = GetParam() == ServerKind::PostgreSql ? "PG_" : "MY_";
        ProcessResult secured = runProcess(
            stagedProgram("atrium-admin"),
            {"secure", demo_.dir().string(), "--passwords-out", (temp_ / "passwords").string(),
             "--user", serverValue(p + "USER"), "--password", serverValue(p + "PASSWORD")});
        ASSERT_EQ(secured.exitCode, 0) << secured.out << secured.err;
        std::ifstream lines(temp_ / "passwords");
        for (std::string line; std::getline(lines, line);)
            if (const size_t tab = line.find('\t'); tab != std::string::npos)
                passwords_[line.substr(0, tab)] = line.substr(tab + 1);
        ASSERT_EQ(passwords_.count("manager"), 1u);
        ASSERT_EQ(passwords_.count("zhangwei"), 1u);
        owner_.open(serverConnectionString(GetParam()));
        ASSERT_TRUE(owner_.isOpen()) << owner_.lastError();
    }

    std::string value(const std::string& sql) {
        ResultSet rows = owner_.query(sql);
        rows.first();
        return rows.isPastLast() ? "<none>" : rows.readField(1);
    }

    DemoInstallation demo_{serverDemoOptions(GetParam())};
    TempDir temp_;
    std::map<std::string, std::string> passwords_;
    DbConnection owner_;
};

TEST_P(PersonShell, ThePeopleSignInWithTheirOwnPasswordsAndTheShellWritesTheirOwnRows) {
    for (const char* account : {"manager", "zhangwei"}) {
        std::filesystem::remove(demo_.screenshot());
        ProcessResult r = demo_.runShell(account, passwords_[account]);
        EXPECT_EQ(r.exitCode, 0) << account << r.err;
        EXPECT_TRUE(std::filesystem::exists(demo_.screenshot())) << account << r.err;
        EXPECT_EQ(readFile(demo_.messagesLog()), "") << account;
    }
    // The demo's password no longer signs anybody in.
    std::filesystem::remove(demo_.screenshot());
    ProcessResult refused = demo_.runShell("zhangwei", kDemoPassword);
    EXPECT_FALSE(std::filesystem::exists(demo_.screenshot()));
    EXPECT_NE(refused.err.find("login refused"), std::string::npos) << refused.err;
    std::filesystem::remove(demo_.messagesLog());

    // The 销售员's timers run on her own sign-in: her heartbeat and online row are written, the
    // reminders counted, and no statement fails.
    const std::string beatBefore =
        value("select [上次获取时间] from system_password where [登陆名]='zhangwei'");
    {
        RunningShell shell(demo_, "zhangwei", 300, passwords_["zhangwei"]);
        ASSERT_TRUE(shell.ready());
        std::this_thread::sleep_for(std::chrono::seconds(2));
        EXPECT_TRUE(shell.running());
    }
    EXPECT_NE(value("select [上次获取时间] from system_password where [登陆名]='zhangwei'"),
              beatBefore);
    EXPECT_EQ(value("select [是否在线] from system_user_zt where [帐号]='zhangwei'"), "Y");
    EXPECT_EQ(readFile(demo_.messagesLog()), "");
    EXPECT_EQ(value("select count(*) from system_password where [密码散列]<>''"), "0");

    // What the workstation's files hold signs nobody in.
    ProcessState state(demo_.dir());
    const ConnectionSettings stored = readConnectionSettings(demo_.dir());
    EXPECT_EQ(stored.user + stored.password, "");
    EXPECT_TRUE(signsInPersons(stored));
    DbConnection withFile;
    EXPECT_FALSE(withFile.open(stored.lastConnectionString));
    EXPECT_FALSE(openConnection(withFile, demo_.dir()));
}

// Log-off signs in again in the new process; the exit (chosen from the menu, without a backup)
// takes the person's online row off under their own sign-in.
TEST_P(PersonShell, LogOffSignsInAgainAndTheExitClearsTheOwnOnlineRow) {
    std::filesystem::copy_file(LOG_OFF_WIZARD, demo_ / "kvsysma.so",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string marks = (demo_ / "marks.txt").string();
    ProcessResult r = demo_.runShell("zhangwei", passwords_["zhangwei"],
                                     {{"ATRIUM_READY_MARK", marks}, {"ATRIUM_CONFIRM", "ok"}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(eventually([&] {
        const std::string m = readFile(marks);
        return m.find("ready") != m.rfind("ready");
    })) << readFile(marks);
    EXPECT_TRUE(eventually([&] { return std::filesystem::exists(demo_.screenshot()); }));

    ASSERT_TRUE(eventually([&] {
        return value("select [是否在线] from system_user_zt where [帐号]='zhangwei'") == "Y";
    }));
    std::filesystem::remove(demo_.messagesLog());
    // The wizard, done once, runs again at every start.
    ASSERT_TRUE(writePreference(demo_.dir(), kNoWizardKey, "N"));
    r = demo_.runShell("zhangwei", passwords_["zhangwei"],
                       {{"ATRIUM_TEST_WIZARD_ACTION", "退出"}, {"ATRIUM_CONFIRM", "cancel,ok"}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(value("select [是否在线] from system_user_zt where [帐号]='zhangwei'"), "N");
    const std::string boxes = readFile(demo_.messagesLog());
    EXPECT_NE(boxes.find("您要退出系统吗？"), std::string::npos) << boxes;
    EXPECT_EQ(boxes.find("错误"), std::string::npos) << boxes;
}

INSTANTIATE_TEST_SUITE_P(Servers, PersonShell,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb));

}  // namespace
}  // namespace atrium::test
