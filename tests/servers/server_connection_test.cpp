// DbConnection against real PostgreSQL and MariaDB servers: the shell's bracketed statements,
// Chinese texts through the GBK edge, quotes and backslashes in values, dates compared as dates.
#include <gtest/gtest.h>

#include <QString>

#include "db/sql_text.h"
#include "server_env.h"

namespace atrium::test {
namespace {

class ServerConnection : public ::testing::TestWithParam<ServerKind> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(db.open(serverConnectionString(GetParam()))) << db.lastError();
        clearServerDatabase(GetParam(), db);
    }
    DbConnection db;
};

std::string firstField(DbConnection& db, const std::string& sql, int position = 1) {
    ResultSet rows = db.query(sql);
    EXPECT_EQ(db.lastError(), "") << sql;
    rows.first();
    return rows.readField(position);
}

// A statement that waits longer than its time limit ends at the limit on both servers (the
// query timeout on PostgreSQL, the connector's read timeout on MariaDB) and is told as no
// answer; the connection serves the next statement.
TEST_P(ServerConnection, AStatementBeyondItsTimeLimitEndsAndIsToldSo) {
    DbConnection limited;
    limited.setStatementTimeLimit(1);
    ASSERT_TRUE(limited.open(serverConnectionString(GetParam()))) << limited.lastError();
    EXPECT_EQ(firstField(limited, "select 1"), "1");
    limited.query(GetParam() == ServerKind::PostgreSql ? "select pg_sleep(5)" : "select sleep(5)");
    EXPECT_TRUE(limited.noAnswer()) << limited.lastError();
    EXPECT_NE(limited.lastError().find("did not answer within 1 s"), std::string::npos)
        << limited.lastError();
    EXPECT_EQ(firstField(limited, "select 2"), "2");
    EXPECT_FALSE(limited.noAnswer());
}

TEST_P(ServerConnection, BracketedStatementsRunAndChineseTextsComeBackIdentical) {
    ASSERT_TRUE(
        db.execute("create table [测试_提醒] ([ID] integer, [提醒标题] varchar(200), "
                   "[接收状态] varchar(10))"))
        << db.lastError();
    const std::string title = "张伟的提醒 [重要] it's \\ 路径 ‘全角’";
    ASSERT_TRUE(db.execute("insert into [测试_提醒] ([ID],[提醒标题],[接收状态]) values (1,'" +
                           sqlQuote(title) + "','N')"))
        << db.lastError();
    EXPECT_EQ(firstField(db, "select [提醒标题] from [测试_提醒] where [接收状态]<>'Y'"), title);
    EXPECT_EQ(firstField(db, "select [提醒标题] from [测试_提醒] where [提醒标题]='" +
                                 sqlQuote(title) + "'"),
              title);
    // Stored as characters, not as GBK bytes: the server knows the client's encoding.
    EXPECT_EQ(firstField(db, "select char_length([提醒标题]) from [测试_提醒]"),
              std::to_string(QString::fromStdString(title).size()));
    // Qualified names and count([ID]) as the list queries write them.
    EXPECT_EQ(firstField(db,
                         "select count([测试_提醒].[ID]) from [测试_提醒] where "
                         "[测试_提醒].[提醒标题] like '%[重要]%'"),
              "1");
}

TEST_P(ServerConnection, DateTextsOfTheShellCompareAsDates) {
    ASSERT_TRUE(db.execute("create table [日期] ([ID] integer, [提醒日期] date, [时间] timestamp)"))
        << db.lastError();
    ASSERT_TRUE(
        db.execute("insert into [日期] ([ID],[提醒日期],[时间]) values "
                   "(1,'2024-9-30','2024-09-30 07:08:09'),(2,'2024-10-1','2024-10-01 00:00:00')"))
        << db.lastError();
    EXPECT_EQ(firstField(db, "select count([ID]) from [日期] where [提醒日期]<='2024-9-30'"), "1");
    EXPECT_EQ(firstField(db, "select count([ID]) from [日期] where [提醒日期]<='2024-10-1'"), "2");
    EXPECT_EQ(firstField(db, "select [提醒日期] from [日期] where [ID]=2"), "2024年10月1日");
    EXPECT_EQ(firstField(db, "select [时间] from [日期] where [ID]=1"), "2024年9月30日07:08:09");
}

// Texts of every length around the sizes the reader works in come whole from the servers too.
TEST_P(ServerConnection, LongTextsComeWhole) {
    ASSERT_TRUE(db.execute("create table [长文本] ([ID] integer, [内容] text)")) << db.lastError();
    const int sizes[] = {0, 1, 8190, 8191, 8192, 8193, 16385, 60001};
    for (int n : sizes) {
        std::string text;
        for (int i = 0; static_cast<int>(text.size()) < n; ++i)
            text += i % 1000 == 999 ? std::string("中") : std::string(1, 'a' + i % 26);
        ASSERT_TRUE(db.execute("insert into [长文本] ([ID],[内容]) values (" + std::to_string(n) +
                               ",'" + text + "')"))
            << db.lastError();
        const std::string back =
            firstField(db, "select [内容] from [长文本] where [ID]=" + std::to_string(n));
        EXPECT_EQ(back.size(), text.size()) << n;
        EXPECT_TRUE(back == text) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerConnection,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb),
                         [](const auto& info) { return std::string(serverKindName(info.param)); });

}  // namespace
}  // namespace atrium::test
