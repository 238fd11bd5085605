// The embedded company database going away under a running shell: locked by another process,
// damaged, deleted. The shell neither hangs nor crashes: the online check that fails is put off
// to the next tick and written to the error log, and the shell goes on once the database is back.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "db/sqlite_connection.h"
#include "online/online_status.h"
#include "support/demo_installation.h"
#include "support/driver_trace.h"
#include "support/error_log_entries.h"

using namespace atrium;
using atrium::test::DemoInstallation;
using atrium::test::eventually;
using atrium::test::RunningShell;

namespace {

std::filesystem::path databaseOf(const DemoInstallation& demo) {
    return demo / "data/company.db";
}

// How many entries of the error log tell a put-off online check of manager.
int putOffChecks(const DemoInstallation& demo) {
    const std::vector<std::string> messages = test::errorLogMessages(demo.dir());
    return static_cast<int>(
        std::count(messages.begin(), messages.end(), accountStateReadFailureText("manager")));
}

// The heartbeat the shell writes for manager (the ciphered server time), read by another
// process; empty while the database cannot be read.
std::string heartbeat(const DemoInstallation& demo) {
    return demo.sql("select [上次获取时间] from system_password where [登陆名]='manager'");
}

// True when the shell writes a heartbeat different from `before` within 30 s.
bool heartbeatMoves(const DemoInstallation& demo, const std::string& before) {
    return eventually([&] {
        const std::string now = heartbeat(demo);
        return !now.empty() && now != before;
    });
}

// Another process's exclusive lock on an SQLite file, held while the object lives.
class ExclusiveLock {
  public:
    explicit ExclusiveLock(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // The shell may be in the middle of a statement: wait for it like any other writer.
        sqlite3_busy_timeout(db_, 20000);
        EXPECT_EQ(sqlite3_exec(db_, "pragma locking_mode=exclusive; begin exclusive;", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    ~ExclusiveLock() {
        sqlite3_exec(db_, "commit;", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

  private:
    sqlite3* db_ = nullptr;
};

TEST(DatabaseGone, ALockHeldByAnotherProcessPutsTheOnlineCheckOffUntilItIsReleased) {
    DemoInstallation demo;
    RunningShell shell(demo, "manager", 300);
    ASSERT_TRUE(shell.ready());
    {
        ExclusiveLock lock(databaseOf(demo));
        // Each statement waits for the lock a bounded time (some seconds) and then fails: the
        // reminder tick ends at its first failed statement, the online check is put off and
        // logged, and the shell keeps running.
        EXPECT_TRUE(eventually([&] { return putOffChecks(demo) >= 1; }, 40));
        EXPECT_TRUE(shell.running());
    }
    const std::string before = heartbeat(demo);
    EXPECT_TRUE(heartbeatMoves(demo, before)) << "the shell did not go on after the lock";
    EXPECT_TRUE(shell.running());
    EXPECT_EQ(test::readFile(demo.messagesLog()), "");
}

TEST(DatabaseGone, ADamagedFileIsToldAsAFailedCheckAndTheShellGoesOnOnceItIsRepaired) {
    DemoInstallation demo;
    RunningShell shell(demo, "manager", 300);
    ASSERT_TRUE(shell.ready());
    std::string intact;
    {
        // Between two statements of the shell, so the copy is whole: the header overwritten in
        // place, as a faulty disk or another program would.
        ExclusiveLock lock(databaseOf(demo));
        intact = test::readFile(databaseOf(demo));
        std::string damaged = intact;
        damaged.replace(0, 100, std::string(100, '\x5a'));
        test::writeFile(databaseOf(demo), damaged);
    }
    EXPECT_TRUE(eventually([&] { return putOffChecks(demo) >= 2; }));
    EXPECT_TRUE(shell.running());

    test::writeFile(databaseOf(demo), intact);
    const std::string before = heartbeat(demo);
    EXPECT_TRUE(heartbeatMoves(demo, before)) << "the shell did not go on after the repair";
    EXPECT_TRUE(shell.running());
}

// A start-up on a database that another program keeps locked ends with the busy message after
// the first statement that waited for the lock in vain, instead of waiting once per statement,
// and writes nothing from the reads that failed.
TEST(DatabaseGone, AStartUpOnADatabaseThatStaysLockedEndsWithTheBusyMessage) {
    DemoInstallation demo;
    // The real login reads the database too; this one lets the start-up itself meet the lock.
    std::filesystem::copy_file(ACCEPTING_LOGIN, demo / "login.so",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string seedRows = "select count(*) from system_dx where [对象名称]='联系人'";
    const std::string before = demo.sql(seedRows);
    // An account that is not the administrator, whose role the start-up reads right after the
    // first statement (the company's name): that read must not be sent once the first failed.
    ASSERT_EQ(test::runProcess(test::stagedProgram("atrium-admin"),
                               {"record", "write", (demo / "lib/userinfo.dat").string(),
                                "text:东方动力", "text:", "text:zhangwei", "text:", "text:"})
                  .exitCode,
              0);
    // The installation's own connection string, with the driver's statement trace.
    const std::filesystem::path trace = demo / "driver-trace.txt";
    ASSERT_EQ(test::runProcess(
                  test::stagedProgram("atrium-admin"),
                  {"connect", demo.dir().string(), "--kind", "4", "--database",
                   installedSqliteConnectionString(databaseOf(demo), demo / kNowExtensionFileName) +
                       "Tracefile=" + trace.string() + ";"})
                  .exitCode,
              0);
    test::ProcessResult run;
    {
        ExclusiveLock lock(databaseOf(demo));
        run = demo.runShell("manager");  // killed after a minute: ends with -1 then
    }
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(demo.screenshot()));
    EXPECT_EQ(test::readFile(demo.messagesLog()),
              "0x40010\t错误\t数据库正忙（被其他程序锁定），请稍后再启动本程序或与管理员联系！\n");
    // The first statement met the lock; none was sent after it.
    const std::vector<std::string> sent = test::tracedStatements(trace);
    EXPECT_EQ(sent.size(), 1u) << ::testing::PrintToString(sent);
    const std::string trail = test::readFile(trace);
    EXPECT_NE(trail.find("SQLITE ERROR CODE 5"), std::string::npos) << trail;
    EXPECT_EQ(demo.sql(seedRows), before);
}

// A deleted file stays open for the running shell; nothing makes a new empty database in its
// place, and the next start is refused with the connection failure.
TEST(DatabaseGone, ADeletedFileIsNotMadeAgainAndTheNextStartIsRefused) {
    DemoInstallation demo;
    {
        RunningShell shell(demo, "manager", 300);
        ASSERT_TRUE(shell.ready());
        std::filesystem::remove(databaseOf(demo));
        std::this_thread::sleep_for(std::chrono::seconds(3));  // some ten ticks of both timers
        EXPECT_TRUE(shell.running());
        EXPECT_FALSE(std::filesystem::exists(databaseOf(demo)));
    }
    test::ProcessResult next = demo.runShell("manager");
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_FALSE(std::filesystem::exists(demo.screenshot()));
    EXPECT_NE(test::readFile(demo.messagesLog()).find("连接数据库服务器失败，请与管理员联系！"),
              std::string::npos)
        << test::readFile(demo.messagesLog());
    EXPECT_FALSE(std::filesystem::exists(databaseOf(demo)));
}

}  // namespace
