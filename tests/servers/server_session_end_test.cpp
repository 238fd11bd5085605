// A shell whose server sessions end while it runs (as in a server restart; here the server
// ends them itself, so the servers the other tests share stay up) goes on: its next timer
// statement connects again, and no message box is shown.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "server_env.h"
#include "support/demo_installation.h"

namespace atrium::test {
namespace {

// The shell as a child process, ended by the destructor.
class RunningShell {
  public:
    RunningShell(const std::string& program, const std::map<std::string, std::string>& env) {
        pid_ = fork();
        if (pid_ != 0) return;
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ~RunningShell() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool running() const { return waitpid(pid_, nullptr, WNOHANG) == 0; }

  private:
    pid_t pid_ = -1;
};

// Polls `done` for up to 30 s.
bool eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 300; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

std::vector<std::string> rowsOf(DbConnection& db, const std::string& sql) {
    std::vector<std::string> rows;
    RecordSet rs = db.query(sql);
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

class ServerSessionEnd : public ::testing::TestWithParam<ServerKind> {};

TEST_P(ServerSessionEnd, TheRunningShellConnectsAgainAndGoesOn) {
    const bool pg = GetParam() == ServerKind::PostgreSql;
    DemoInstallation demo(serverDemoOptions(GetParam()));
    DbConnection admin;
    ASSERT_TRUE(admin.open(serverConnectionString(GetParam()))) << admin.lastError();

    auto env = demo.shellEnvironment("manager", kDemoPassword, false);
    env["ATRIUM_READY_MARK"] = (demo / "marks.txt").string();
    env["ATRIUM_TIMER_INTERVAL_MS"] = "1000";
    RunningShell shell((demo / "atrium").string(), env);
    ASSERT_TRUE(eventually([&] {
        return readFile(demo / "marks.txt").find("ready") != std::string::npos;
    })) << "the shell did not get ready";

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

INSTANTIATE_TEST_SUITE_P(Servers, ServerSessionEnd,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb),
                         [](const auto& info) { return serverKindName(info.param); });

}  // namespace
}  // namespace atrium::test
