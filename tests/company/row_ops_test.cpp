/*
 * Checks the single-row helpers against a traced driver connection. It compares the exact SQL each
 * helper sends, and what each helper returns for matching, missing and unreadable rows or tables.
 * It also covers quote doubling, and the failure report that a failed insert raises before
 * returning false. The fixture records the trace file's length after setup, so only the statements
 * a test sends are compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "company/row_ops.h"
#include "config/failure.h"
#include "db/sql_text.h"
#include "support/driver_trace.h"
#include "support/test_database.h"

using namespace atrium;
using atrium::test::TestDatabase;

namespace {

// The company database with three accounts, on a connection that traces the statements the driver
// receives.
struct Fixture {
    // Opened a second time in the constructor with a tracing connection string.
    TestDatabase db;
    // The driver writes its trace into the database's own folder.
    std::filesystem::path trace = db.dir / "driver-trace.log";
    // Offset in the trace file at which the statements sent by the test begin.
    std::uintmax_t traceStart = 0;

    Fixture() {
        // The connection has to be open with tracing before the schema is created, or the later
        // offset would not mark the setup's end.
        EXPECT_TRUE(db.connection.open(test::tracedConnectionString(db.file(), trace)))
            << db.connection.lastError();
        test::createCompanySchema(db.connection);
        db.run(
            "insert into [system_password] ([登陆名],[角色策略]) values "
            "('zhang','销售员'),('li','销售员'),"
            "('O''Brien','仓库管理员')");
        // Everything logged up to here belongs to the schema and the three inserts.
        traceStart = test::traceEnd(trace);
    }
    // The statements sent since the set-up.
    std::vector<std::string> statements() const {
        return test::tracedStatements(trace, traceStart);
    }
};

}  // namespace

TEST(RowOps, StatementsReachTheDriverInTheirFixedForms) {
    Fixture f;
    auto& c = f.db.connection;
    readValue(c, "system_password", "角色策略", "[登陆名]='zhang'");
    readValueByKey(c, "system_password", "角色策略", "登陆名", "O'Brien");
    countRows(c, "system_password");
    countRows(c, "system_password", "[角色策略]='销售员'");
    rowExists(c, "system_password", "[登陆名]='li'");
    insertRow(c, "system_password", "([登陆名],[角色策略]) values ('wang','管理员')");
    updateRows(c, "system_password", "[角色策略]='销售员'", "[登陆名]='wang'");
    serverNow(c);
    // readValue and readValueByKey both send select * with a trailing semicolon, the key's quote
    // being doubled. countRows without a condition sends no semicolon. rowExists is a count with
    // its condition.
    EXPECT_EQ(f.statements(),
              (std::vector<std::string>{
                  "select * from system_password where [登陆名]='zhang';",
                  "select * from system_password where [登陆名]='O''Brien';",
                  "select count([ID]) from system_password",
                  "select count([ID]) from system_password where [角色策略]='销售员';",
                  "select count([ID]) from system_password where [登陆名]='li';",
                  "insert into system_password ([登陆名],[角色策略]) values ('wang','管理员');",
                  "update system_password set [角色策略]='销售员' where [登陆名]='wang';",
                  "select now()",
              }));
}

TEST(RowOps, ReadsGiveTheFirstRowOrNothing) {
    Fixture f;
    auto& c = f.db.connection;
    // Two rows match; 'zhang' was inserted first and is the one returned.
    EXPECT_EQ(readValue(c, "system_password", "登陆名", "[角色策略]='销售员'"), "zhang");
    EXPECT_EQ(readValueByKey(c, "system_password", "角色策略", "登陆名", "O'Brien"), "仓库管理员");
    EXPECT_EQ(readValueByKey(c, "system_password", "角色策略", "登陆名", "nobody"), "");
    // A missing table gives the empty string, just as a missing row does, rather than an error.
    EXPECT_EQ(readValue(c, "no_such_table", "x", "1=1"), "");
    EXPECT_EQ(countRows(c, "system_password"), "3");
    EXPECT_EQ(countRows(c, "no_such_table"), "");
    // Any number of matching rows above zero counts as existing.
    EXPECT_TRUE(rowExists(c, "system_password", "[角色策略]='销售员'"));  // two rows
    EXPECT_TRUE(rowExists(c, "system_password", "[登陆名]='zhang'"));
    EXPECT_FALSE(rowExists(c, "system_password", "[登陆名]='nobody'"));
    EXPECT_FALSE(rowExists(c, "no_such_table", "1=1"));

    DateTime now = serverNow(c), local = localNow();
    // Only the year is compared, because the server and the test read their clocks at different
    // moments.
    EXPECT_EQ(now.year, local.year);
    EXPECT_NE(now, kUnreadableDateTime);
    DbConnection closed;
    // An unopened connection gives the kUnreadableDateTime marker in place of a time.
    EXPECT_EQ(serverNow(closed), kUnreadableDateTime);
}

TEST(RowOps, QuotesAreDoubled) {
    EXPECT_EQ(sqlQuote("O'Brien"), "O''Brien");
    // Only the quote is doubled, so the whole input stays inside one SQL literal and the rest of
    // it passes through unchanged.
    EXPECT_EQ(sqlQuote("'; drop table x; --"), "''; drop table x; --");
    EXPECT_EQ(sqlQuote("张三"), "张三");
}

// A failed write goes to the failure handler with the log message and the whole statement,
// then gives false.
TEST(RowOps, FailedWritesGoToTheFailureHandler) {
    Fixture f;
    std::vector<Failure> failures;
    // The handler keeps every failure and declines it by returning false.
    setFailureHandler([&](const Failure& failure) {
        failures.push_back(failure);
        return false;
    });
    EXPECT_FALSE(insertRow(f.db.connection, "no_such_table", "values (1)"));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].kind, Failure::Kind::Storage);
    // text is the log message, and detail is the complete statement with its semicolon.
    EXPECT_EQ(failures[0].text, "对数据表no_such_table保存数据记录时操作错误！保存数据");
    EXPECT_EQ(failures[0].detail, "insert into no_such_table values (1);");
}
