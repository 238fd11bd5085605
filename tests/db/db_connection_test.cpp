#include <gtest/gtest.h>

#include "db/db_connection.h"
#include "db/sqlite_connection.h"
#include "support/database_lock.h"
#include "support/driver_trace.h"
#include "support/test_database.h"

using namespace atrium;
using atrium::test::TestDatabase;

TEST(DbConnection, OpensASqliteFile) {
    TestDatabase db;
    EXPECT_TRUE(db.connection.isOpen());
    EXPECT_NE(db.connection.nativeHandle(), nullptr);
    EXPECT_EQ(db.connection.lastError(), "");
    db.run("create table t(ID integer)");
    EXPECT_TRUE(std::filesystem::exists(db.file()));
}

// A database and extension under a folder named in Chinese open: their paths reach the driver
// as the file system names them, while statements stay GBK.
TEST(DbConnection, OpensAFileUnderAChineseFolderName) {
    atrium::test::TempDir dir;
    const std::filesystem::path folder = dir / "中文x";
    std::filesystem::create_directories(folder);
    const std::filesystem::path extension = folder / "扩展.so";
    std::filesystem::copy_file(atrium::test::nowExtensionPath(), extension);
    DbConnection connection;
    ASSERT_TRUE(connection.open(sqliteConnectionString(folder / "公司.db", extension)))
        << connection.lastError();
    EXPECT_TRUE(connection.execute("create table [客户]([名称] varchar(20))"));
    EXPECT_TRUE(connection.execute("insert into [客户] values('中文')"));
    EXPECT_EQ(connection.query("select hex([名称]) as h from [客户]").readField("h"), "D6D0CEC4");
    EXPECT_NE(connection.query("select now() as t").readField("t"), "");
    EXPECT_TRUE(std::filesystem::exists(folder / "公司.db"));
}

TEST(DbConnection, RefusedConnectionStringLeavesItClosed) {
    DbConnection connection;
    EXPECT_FALSE(connection.open("DRIVER={No Such Driver};SERVER=x;PWD=secret;"));
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(connection.nativeHandle(), nullptr);
    EXPECT_NE(connection.lastError(), "");
    EXPECT_EQ(connection.lastError().find("secret"), std::string::npos);
    EXPECT_FALSE(connection.execute("select 1"));
    ResultSet rows = connection.query("select 1");
    EXPECT_TRUE(rows.isPastLast());
}

TEST(DbConnection, ExecuteReportsDriverErrors) {
    TestDatabase db;
    db.run("create table t(ID integer, 名称 varchar(20))");
    EXPECT_TRUE(db.connection.execute("insert into t values(1,'a')"));
    // An update that touches no row is no error.
    EXPECT_TRUE(db.connection.execute("update t set [名称]='b' where ID=99"));
    EXPECT_EQ(db.connection.lastError(), "");

    EXPECT_FALSE(db.connection.execute("insert into missing values(1)"));
    EXPECT_NE(db.connection.lastError().find("missing"), std::string::npos)
        << db.connection.lastError();
    EXPECT_FALSE(db.connection.execute("update t set [名称]='x' where ;"));
    EXPECT_NE(db.connection.lastError(), "");

    // The next success clears the message.
    EXPECT_TRUE(db.connection.execute("update t set [名称]='c' where ID=1"));
    EXPECT_EQ(db.connection.lastError(), "");
}

TEST(DbConnection, StatementsReachTheDriverAsGbk) {
    TestDatabase db;
    db.run("create table [客户]([编号] integer, [名称] varchar(20))");
    db.run("insert into [客户]([编号],[名称]) values(1,'中文')");
    // The stored bytes are GBK: 中 is D6 D0, 文 is CE C4.
    ResultSet rows = db.connection.query("select hex([名称]) as h, [名称] from [客户]");
    EXPECT_EQ(rows.readField("h"), "D6D0CEC4");
    EXPECT_EQ(rows.readField("名称"), "中文");
    EXPECT_EQ(rows.columnName(2), "名称");
}

TEST(DbConnection, ReopenReplacesTheConnection) {
    TestDatabase first;
    first.run("create table a(x integer)");
    test::TempDir other;
    ASSERT_TRUE(first.connection.open(
        sqliteConnectionString(other / "other.db", test::nowExtensionPath())));
    EXPECT_FALSE(first.connection.execute("insert into a values(1)"));  // not in the new file
    first.connection.close();
    EXPECT_FALSE(first.connection.isOpen());
}

TEST(DbConnection, ResultSetsOutliveTheirConnectionObject) {
    test::TempDir dir;
    ResultSet rows;
    {
        DbConnection connection;
        ASSERT_TRUE(
            connection.open(sqliteConnectionString(dir / "x.db", test::nowExtensionPath())));
        ASSERT_TRUE(connection.execute("create table t(v integer)"));
        ASSERT_TRUE(connection.execute("insert into t values(5)"));
        ASSERT_TRUE(connection.execute("insert into t values(6)"));
        rows = connection.query("select v from t order by v");
    }
    // The connection ends only when its last result set lets go of it.
    EXPECT_EQ(rows.readField(1), "5");
    EXPECT_TRUE(rows.next());
    EXPECT_EQ(rows.readField(1), "6");
    rows.close();
    EXPECT_EQ(rows.readField(1), "");
}

TEST(DbConnection, MovedConnectionKeepsWorking) {
    TestDatabase db;
    db.run("create table t(v integer)");
    DbConnection moved(std::move(db.connection));
    EXPECT_FALSE(db.connection.isOpen());
    EXPECT_TRUE(moved.isOpen());
    EXPECT_TRUE(moved.execute("insert into t values(1)"));
    DbConnection assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.query("select count(*) from t").readField(1), "1");
}

// While busy failures are held, the statement that waited for another program's lock in vain
// makes the later ones fail at once, without reaching the driver, until the hold ends.
TEST(DbConnection, HeldBusyFailuresEndLaterStatementsAtOnce) {
    test::TestDatabase t;
    t.run("create table t (a integer)");
    const std::filesystem::path trace = t.dir / "trace.log";
    DbConnection db;
    // A short wait for the lock keeps the test short; the rule does not depend on it.
    ASSERT_TRUE(db.open(test::tracedConnectionString(t.file(), trace) + "Timeout=100;"));
    db.holdBusyFailures(true);
    {
        test::LockInAnotherProcess lock(t.file());
        ASSERT_TRUE(lock.held());
        const std::uintmax_t from = test::traceEnd(trace);
        EXPECT_FALSE(db.execute("insert into t values (1)"));
        EXPECT_TRUE(db.busy());
        const std::string told = db.lastError();
        EXPECT_NE(told.find("database is locked"), std::string::npos) << told;
        const size_t sent = test::tracedStatements(trace, from).size();
        EXPECT_GE(sent, 1u);
        lock.release();
        // The lock is gone, but the held failure stands.
        EXPECT_FALSE(db.query("select count(*) from t").isOnRow());
        EXPECT_FALSE(db.execute("insert into t values (2)"));
        EXPECT_EQ(db.lastError(), told);
        EXPECT_EQ(test::tracedStatements(trace, from).size(), sent);  // none reached the driver
    }
    db.holdBusyFailures(false);
    EXPECT_FALSE(db.busy());
    EXPECT_TRUE(db.execute("insert into t values (3)")) << db.lastError();
    EXPECT_EQ(db.query("select count(*) from t").readField(1), "1");
}

// Without the hold each statement waits for the lock on its own, and one that finds the
// database free again succeeds.
TEST(DbConnection, WithoutTheHoldALockFailsOnlyTheStatementsItMeets) {
    test::TestDatabase t;
    t.run("create table t (a integer)");
    DbConnection db;
    ASSERT_TRUE(
        db.open(sqliteConnectionString(t.file(), test::nowExtensionPath()) + "Timeout=100;"));
    {
        test::LockInAnotherProcess lock(t.file());
        ASSERT_TRUE(lock.held());
        EXPECT_FALSE(db.execute("insert into t values (1)"));
        EXPECT_FALSE(db.busy());
    }
    EXPECT_TRUE(db.execute("insert into t values (2)")) << db.lastError();
}
