// The real shell on a demo installation whose company database is on a server: the whole
// start-up to its window, and the statements as the server received them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "server_env.h"
#include "support/demo_installation.h"

namespace atrium::test {
namespace {

std::uintmax_t fileSize(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

// What the server logged after `from` bytes.
std::string logSince(const std::string& path, std::uintmax_t from) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ServerShell : public ::testing::TestWithParam<ServerKind> {};

TEST_P(ServerShell, StartsLoggedInWithFilledTreesAndListsOnTheServer) {
    DemoInstallation demo(serverDemoOptions(GetParam()));
    ASSERT_EQ(demo.sql("select count(*) from system_soft where [状态]='Y'").empty(), false);
    const std::string log = serverLogPath(GetParam());
    const std::uintmax_t before = fileSize(log);

    ProcessResult r = demo.runShell("manager");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(demo.screenshot())) << r.err;
    EXPECT_EQ(readFile(demo.messagesLog()), "");

    // The trees, the lists and the reminders were read from the server, names in its quotes.
    const std::string sent = logSince(log, before);
    const char quote = GetParam() == ServerKind::PostgreSql ? '"' : '`';
    for (const char* table : {"system_soft", "system_dx", "setup_biaodan", "system_bb", "list_tx",
                              "system_button_work", "system_user_zt"})
        EXPECT_NE(sent.find(table), std::string::npos) << table;
    EXPECT_NE(sent.find(std::string(1, quote) + "ID" + quote), std::string::npos);
    EXPECT_EQ(sent.find("[ID]"), std::string::npos);
    // The shell's login and start-up went through without a statement the server rejected.
    EXPECT_EQ(sent.find("ERROR:"), std::string::npos) << sent.substr(0, 2000);
    // The online record holds the workstation.
    EXPECT_EQ(demo.sql("select [是否在线] from system_user_zt where [帐号]='manager'"), "Y\n");
}

// The login component checks the password hash and the account state on the server.
TEST_P(ServerShell, TheLoginRefusesAWrongPasswordAndALockedAccountOnTheServer) {
    DemoInstallation demo(serverDemoOptions(GetParam()));
    for (auto [account, password] : {std::pair{"manager", "wrong"}, {"zhaolei", "atrium"}}) {
        ProcessResult r = demo.runShell(account, password);
        EXPECT_EQ(r.exitCode, 0) << account;
        EXPECT_FALSE(std::filesystem::exists(demo.screenshot())) << account;
    }
    ProcessResult r = demo.runShell("zhangwei");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(demo.screenshot())) << r.err;
    EXPECT_EQ(readFile(demo.messagesLog()), "");
}

// A database that holds tables is emptied only when asked to; the demo's rows are then there
// once, not twice.
TEST_P(ServerShell, TheDemoReplacesTheTablesOfADatabaseOnlyWithForce) {
    DemoInstallation demo(serverDemoOptions(GetParam()));
    std::vector<std::string> options = serverDemoOptions(GetParam());
    options.erase(options.begin());  // without --force
    TempDir other;
    std::vector<std::string> args = {"demo", (other / "second").string()};
    args.insert(args.end(), options.begin(), options.end());
    ProcessResult refused = runProcess(stagedProgram("atrium-admin"), args);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("use --force to replace them"), std::string::npos) << refused.err;
    // The refused folder is no finished installation: the next try needs no --force for it.
    EXPECT_FALSE(std::filesystem::exists(other / "second/lib/systeminfo.dat"));

    args.push_back("--force");
    ProcessResult replaced = runProcess(stagedProgram("atrium-admin"), args);
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(demo.sql("select count(*) from system_password where [登陆名]='manager'"), "1\n");
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerShell,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb),
                         [](const auto& info) { return serverKindName(info.param); });

}  // namespace
}  // namespace atrium::test
