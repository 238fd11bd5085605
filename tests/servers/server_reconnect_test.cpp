// A connection whose server session ends (a server restart, an administrator's kill) connects
// again by itself and runs the statement; a server that is not there fails at once.
#include <gtest/gtest.h>

#include "server_env.h"

namespace atrium::test {
namespace {

std::string firstField(DbConnection& db, const std::string& sql) {
    ResultSet rows = db.query(sql);
    rows.first();
    return rows.readField(1);
}

class ServerReconnect : public ::testing::TestWithParam<ServerKind> {};

TEST_P(ServerReconnect, AStatementAfterTheSessionWasKilledRunsOnANewSession) {
    const bool pg = GetParam() == ServerKind::PostgreSql;
    DbConnection db;
    DbConnection admin;
    ASSERT_TRUE(db.open(serverConnectionString(GetParam()))) << db.lastError();
    ASSERT_TRUE(admin.open(serverConnectionString(GetParam()))) << admin.lastError();
    const std::string session =
        firstField(db, pg ? "select pg_backend_pid()" : "select connection_id()");
    ASSERT_FALSE(session.empty());
    if (pg)
        EXPECT_EQ(firstField(admin, "select pg_terminate_backend(" + session + ")"), "1");
    else
        ASSERT_TRUE(admin.execute("kill " + session)) << admin.lastError();

    const std::string after =
        firstField(db, pg ? "select pg_backend_pid()" : "select connection_id()");
    EXPECT_EQ(db.lastError(), "");
    EXPECT_FALSE(after.empty());
    EXPECT_NE(after, session);
    // The new session speaks GBK as the first did.
    EXPECT_EQ(firstField(db, "select '提醒'"), "提醒");
    EXPECT_TRUE(db.execute("create table if not exists [重连] ([ID] integer)")) << db.lastError();
}

// A session that can no longer write (as on a standby, or a primary turned read-only) is left
// for a new one, and the statement runs there.
TEST_P(ServerReconnect, AStatementRefusedAsReadOnlyRunsOnANewSession) {
    const bool pg = GetParam() == ServerKind::PostgreSql;
    DbConnection db;
    ASSERT_TRUE(db.open(serverConnectionString(GetParam()))) << db.lastError();
    db.execute("drop table if exists [只读]");
    ASSERT_TRUE(db.execute("create table [只读] ([ID] integer)")) << db.lastError();
    const std::string session =
        firstField(db, pg ? "select pg_backend_pid()" : "select connection_id()");
    ASSERT_TRUE(db.execute(pg ? "set default_transaction_read_only = on"
                              : "set session transaction read only"));
    EXPECT_TRUE(db.execute("insert into [只读] ([ID]) values (1)")) << db.lastError();
    EXPECT_NE(firstField(db, pg ? "select pg_backend_pid()" : "select connection_id()"), session);
    EXPECT_EQ(firstField(db, "select count(*) from [只读]"), "1");
    EXPECT_TRUE(db.execute("drop table [只读]")) << db.lastError();
}

TEST_P(ServerReconnect, NoServerOnThePortFailsWithoutHanging) {
    std::string connection = serverConnectionString(GetParam());
    const std::string port =
        serverValue(GetParam() == ServerKind::PostgreSql ? "PG_PORT" : "MY_PORT");
    connection.replace(connection.find("PORT=" + port), 5 + port.size(), "PORT=1");
    DbConnection db;
    EXPECT_FALSE(db.open(connection));
    EXPECT_NE(db.lastError(), "");
    EXPECT_EQ(db.lastError().find("atrium-test-pw"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerReconnect,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb),
                         [](const auto& info) { return std::string(serverKindName(info.param)); });

}  // namespace
}  // namespace atrium::test
