// Two real shells as two workstations against one database, each in its own UTS and mount
// namespace with its own host name and loopback address, so each has its own workstation
// address. The heartbeat timers tick every two seconds here (ATRIUM_TIMER_INTERVAL_MS).
// Built twice: on the demo's embedded SQLite database, and with ATRIUM_ONLINE_ON_POSTGRESQL on a
// demo installation whose database is on the test PostgreSQL server (tests/servers).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "config/settings.h"
#include "db/cipher/hex_rc4.h"
#include "db/datetime.h"
#include "db/db_connection.h"
#include "db/sqlite_connection.h"
#include "support/demo_installation.h"
#include "support/temp_dir.h"
#include "workstation_process.h"

#ifdef ATRIUM_ONLINE_ON_POSTGRESQL
#include "server_env.h"
#define TWO_WORKSTATIONS TwoWorkstationsOnPostgreSQL
#else
#define TWO_WORKSTATIONS TwoWorkstations
#endif

using namespace atrium;
using test::WorkstationProcess;

namespace {

const std::string kAccount = "zhangwei";
const std::string kKey = defaultSettings().storageKey;
const std::string kDuplicate = "对不起，您的帐号[zhangwei]已在线，不能重复登录，谢谢！";
const std::string kLocked = "对不起，您的帐号已被锁定，谢谢！";

// Waits for a condition the shells bring about, at most a minute.
bool eventually(const std::function<bool()>& condition) {
    return test::eventually(condition, 60);
}

#ifdef ATRIUM_ONLINE_ON_POSTGRESQL
std::vector<std::string> demoOptions() {
    return test::serverDemoOptions(test::ServerKind::PostgreSql);
}
std::string connectionString(const test::DemoInstallation&) {
    return test::serverConnectionString(test::ServerKind::PostgreSql);
}
#else
std::vector<std::string> demoOptions() {
    return {};
}
std::string connectionString(const test::DemoInstallation& demo) {
    return sqliteConnectionString(demo / "data/company.db", demo / "libatrium_now.so");
}
#endif

struct Installation {
    test::DemoInstallation demo{demoOptions()};
    test::TempDir hosts;
    DbConnection db;

    Installation() { EXPECT_TRUE(db.open(connectionString(demo))) << db.lastError(); }
    std::string value(const std::string& sql) {
        ResultSet rs = db.query(sql);
        std::string v = rs.readField(1);
        rs.close();
        return v;
    }
    void run(const std::string& sql) { ASSERT_TRUE(db.execute(sql)) << sql << db.lastError(); }

    // The online rows of the account ("Y 127.0.1.1", ...) and its account row, as one text.
    std::string tables() {
        std::string text;
        ResultSet rs = db.query("select [是否在线],[备注] from system_user_zt where [帐号]='" +
                                kAccount + "' order by [ID]");
        for (bool on = rs.first(); on; on = rs.next())
            text += rs.readField(1) + " " + hexRc4Decrypt(rs.readField(2), kKey) + "\n";
        rs.close();
        return text + value(
                          "select [帐号状态] || ' ' || [上次获取时间] from system_password where "
                          "[登陆名]='" +
                          kAccount + "'");
    }
    std::string onlineAt() {
        return hexRc4Decrypt(value("select [备注] from system_user_zt where [帐号]='" + kAccount +
                                   "' and [是否在线]='Y'"),
                             kKey);
    }
    std::filesystem::path messages(const std::string& host) { return demo / ("messages-" + host); }

    std::unique_ptr<WorkstationProcess> start(const std::string& host, const std::string& address) {
        auto env = demo.shellEnvironment(kAccount, test::kDemoPassword, false);
        env["ATRIUM_MESSAGE_LOG"] = messages(host).string();
        env["ATRIUM_INSTANCE_NAME"] = demo.instanceName() + "-" + host;
        env["ATRIUM_TIMER_INTERVAL_MS"] = "2000";
        return std::make_unique<WorkstationProcess>((demo / "atrium").string(), host, address,
                                                    hosts.path(), env);
    }
};

bool logHolds(const std::filesystem::path& log, const std::string& text) {
    return std::filesystem::exists(log) && test::readFile(log).find(text) != std::string::npos;
}

}  // namespace

TEST(TWO_WORKSTATIONS, RefusedWhileOnlineElsewhereTakenOverWhenStaleAndEndedWhenLocked) {
    if (!test::canMakeWorkstations()) GTEST_SKIP() << "needs root for namespaces";
    Installation in;

    auto first = in.start("ws1", "127.0.1.1");
    ASSERT_TRUE(eventually([&] { return in.onlineAt() == "127.0.1.1"; })) << in.tables();

    // A second workstation while the first holds the account: refused with the message naming
    // the account, and neither table changes. (The first is held between two ticks meanwhile.)
    first->pause();
    const std::string before = in.tables();
    {
        auto second = in.start("ws2", "127.0.2.1");
        EXPECT_EQ(second->waitForExit(60), 0);
    }
    // An untyped box: information icon, on top, titled with the system title.
    EXPECT_EQ(test::readFile(in.messages("ws2")).substr(0, 8), "0x40040\t");
    EXPECT_TRUE(logHolds(in.messages("ws2"), "\t" + kDuplicate + "\n"))
        << test::readFile(in.messages("ws2"));
    EXPECT_EQ(in.tables(), before);

    // The first workstation's heartbeat grows stale (ten minutes on the server's clock): the
    // second takes over, and the first ends with the duplicate-login message at its next tick.
    in.run("update system_password set [上次获取时间]='" +
           hexRc4Encrypt("2020-01-01 08:00:00", kKey) + "' where [登陆名]='" + kAccount + "'");
    std::filesystem::remove(in.messages("ws2"));
    auto second = in.start("ws2", "127.0.2.1");
    ASSERT_TRUE(eventually([&] { return in.onlineAt() == "127.0.2.1"; })) << in.tables();
    first->resume();
    EXPECT_EQ(first->waitForExit(60), 0);
    EXPECT_TRUE(logHolds(in.messages("ws1"), "\t" + kDuplicate + "\n"))
        << test::readFile(in.messages("ws1"));
    EXPECT_TRUE(second->running());
    EXPECT_FALSE(std::filesystem::exists(in.messages("ws2")));

    // Locking the account ends the running shell within one tick; its online row keeps "Y".
    in.run("update system_password set [帐号状态]='锁定' where [登陆名]='" + kAccount + "'");
    EXPECT_EQ(second->waitForExit(60), 0);
    EXPECT_TRUE(logHolds(in.messages("ws2"), "\t" + kLocked + "\n"))
        << test::readFile(in.messages("ws2"));
    EXPECT_EQ(in.onlineAt(), "127.0.2.1");
}

// A shell killed and started again on the same workstation is accepted at once.
TEST(TWO_WORKSTATIONS, AShellKilledAndStartedAgainOnTheSameWorkstationIsAccepted) {
    if (!test::canMakeWorkstations()) GTEST_SKIP() << "needs root for namespaces";
    Installation in;
    auto first = in.start("ws1", "127.0.1.1");
    ASSERT_TRUE(eventually([&] { return in.onlineAt() == "127.0.1.1"; })) << in.tables();
    first.reset();  // killed: the row still says "Y" with this workstation's address

    auto again = in.start("ws1", "127.0.1.1");
    const std::string heartbeat =
        in.value("select [上次获取时间] from system_password where [登陆名]='" + kAccount + "'");
    ASSERT_TRUE(eventually([&] {
        return in.value("select [上次获取时间] from system_password where [登陆名]='" + kAccount +
                        "'") != heartbeat;
    }));
    EXPECT_TRUE(again->running());
    EXPECT_FALSE(std::filesystem::exists(in.messages("ws1")));
    EXPECT_EQ(in.value("select count(*) from system_user_zt where [帐号]='" + kAccount + "'"), "1");
}
