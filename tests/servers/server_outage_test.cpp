// A shell whose server goes away while it runs goes on: when its sessions are ended (the
// server ends them itself) its next timer statement connects again; while the server is
// stopped the online check is put off to the next tick and logged, and once the server is back
// the shell connects again. No message box is shown either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "online/online_status.h"
#include "server_env.h"
#include "support/demo_installation.h"
#include "support/error_log_entries.h"

namespace atrium::test {
namespace {

std::vector<std::string> rowsOf(DbConnection& db, const std::string& sql) {
    std::vector<std::string> rows;
    ResultSet rs = db.query(sql);
    for (rs.first(); !rs.isPastLast(); rs.next()) rows.push_back(rs.readField(1));
    return rows;
}

// The sessions on the test database other than `admin`'s own.
std::vector<std::string> otherSessions(ServerKind kind, DbConnection& admin) {
    return rowsOf(admin, kind == ServerKind::PostgreSql
                             ? "select pid from pg_stat_activity where "
                               "datname=current_database() and pid<>pg_backend_pid()"
                             : "select id from information_schema.processlist where "
                               "db=database() and id<>connection_id()");
}

// The heartbeat the shell writes for manager (the ciphered server time).
std::string heartbeat(DbConnection& admin) {
    const std::vector<std::string> rows =
        rowsOf(admin, "select [上次获取时间] from system_password where [登陆名]='manager'");
    return rows.empty() ? std::string() : rows.front();
}

class ServerOutage : public ::testing::TestWithParam<ServerKind> {};

TEST_P(ServerOutage, EndedSessionsAreOpenedAgainByTheNextStatement) {
    const bool pg = GetParam() == ServerKind::PostgreSql;
    DemoInstallation demo(serverDemoOptions(GetParam()));
    DbConnection admin;
    ASSERT_TRUE(admin.open(serverConnectionString(GetParam()))) << admin.lastError();
    RunningShell shell(demo, "manager", 1000);
    ASSERT_TRUE(shell.ready());

    const std::vector<std::string> before = otherSessions(GetParam(), admin);
    ASSERT_FALSE(before.empty());
    for (const std::string& session : before)
        ASSERT_TRUE(
            admin.execute(pg ? "select pg_terminate_backend(" + session + ")" : "kill " + session))
            << admin.lastError();

    // The heartbeat's next statement opens a new session; the shell keeps running.
    EXPECT_TRUE(eventually([&] {
        for (const std::string& session : otherSessions(GetParam(), admin))
            if (std::find(before.begin(), before.end(), session) == before.end()) return true;
        return false;
    })) << "the shell did not connect again";
    EXPECT_TRUE(shell.running());
    EXPECT_EQ(readFile(demo.messagesLog()), "");
}

TEST_P(ServerOutage, TheShellOutlivesAStoppedServerAndGoesOnWhenItIsBack) {
    DemoInstallation demo(serverDemoOptions(GetParam()));
    DbConnection admin;
    ASSERT_TRUE(admin.open(serverConnectionString(GetParam()))) << admin.lastError();
    RunningShell shell(demo, "manager", 1000);
    ASSERT_TRUE(shell.ready());
    const auto putOffChecks = [&] {
        const std::vector<std::string> logged = errorLogMessages(demo.dir());
        return std::count(logged.begin(), logged.end(), accountStateReadFailureText("manager"));
    };
    ASSERT_EQ(putOffChecks(), 0);
    {
        StoppedServer stopped(GetParam());
        // Each tick fails at once (the server refuses the new connection) and the next one
        // tries again.
        EXPECT_TRUE(eventually([&] { return putOffChecks() >= 2; }));
        EXPECT_TRUE(shell.running());
    }
    // The server is back: the shell's next statements connect again and its heartbeat moves
    // (the test's own connection connects again the same way).
    const std::string stale = heartbeat(admin);
    ASSERT_FALSE(stale.empty()) << admin.lastError();
    EXPECT_TRUE(eventually([&] { return heartbeat(admin) != stale; }))
        << "the shell did not go on after the restart";
    EXPECT_TRUE(shell.running());
    EXPECT_EQ(readFile(demo.messagesLog()), "");
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerOutage,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb),
                         [](const auto& info) { return serverKindName(info.param); });

}  // namespace
}  // namespace atrium::test
