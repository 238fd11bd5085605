// A list that applies its row limit itself stops reading at the limit on the servers too: a
// tick's reminder list of a user with 100,000 unread reminders moves the ten rows it shows, as
// the servers' own statistics tell, with the same rows in the same order as the whole result;
// offsets, statements sent while the cursor is open, statements the ceiling does not suit,
// plug-ins on the same connection and a connection made anew all keep working.
#include <gtest/gtest.h>
#include <sqlext.h>

#include <QTreeWidget>

#include "db/db_connection.h"
#include "navigation/list_fill.h"
#include "reminders/reminder_sql.h"
#include "server_env.h"
#include "support/demo_installation.h"

namespace atrium::test {
namespace {

constexpr int kReminders = 100000;
const char kAccount[] = "ws10001";

std::vector<std::string> reminderStatements(ServerKind kind) {
    const bool pg = kind == ServerKind::PostgreSql;
    const std::string numbers = pg ? "generate_series(1," + std::to_string(kReminders) + ") as g(n)"
                                   : "seq_1_to_" + std::to_string(kReminders) + " as g";
    const std::string n = pg ? "n" : "seq";
    auto cat = [&](const std::string& text) {
        return pg ? "'" + text + "'||" + n : "concat('" + text + "'," + n + ")";
    };
    return {"insert into list_tx ([提醒编号],[提醒标题]) select " + cat("R") + "," + cat("提醒") +
                " from " + numbers + " order by " + n,
            "insert into list_tx_js ([提醒编号],[提醒用户],[接收状态]) select " + cat("R") + ",'" +
                kAccount + "','N' from " + numbers};
}

std::vector<std::string> titles(const QTreeWidget& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        out.push_back(list.topLevelItem(i)->text(1).toStdString());
    return out;
}

std::vector<std::string> reminderTitles(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back("提醒" + std::to_string(i));
    return out;
}

std::vector<std::string> readTitles(ResultSet rows, size_t most = SIZE_MAX) {
    std::vector<std::string> out;
    for (rows.first(); !rows.isPastLast() && out.size() < most; rows.next())
        out.push_back(rows.readField("提醒标题"));
    return out;
}

long long number(DbConnection& db, const std::string& sql, int position = 1) {
    ResultSet rows = db.query(sql);
    EXPECT_EQ(db.lastError(), "") << sql;
    rows.first();
    return std::stoll("0" + rows.readField(position));
}

class ServerFetch : public ::testing::TestWithParam<ServerKind> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(db.open(serverConnectionString(kind()))) << db.lastError();
        for (const std::string& statement : reminderStatements(kind()))
            ASSERT_TRUE(db.execute(statement)) << db.lastError();
        list.setHeaderLabels({"提醒标题"});
    }
    ServerKind kind() const { return GetParam(); }
    bool pg() const { return kind() == ServerKind::PostgreSql; }

    // What the server sent for `work`: rows of every statement (PostgreSQL's
    // pg_stat_statements) or bytes of this session (MariaDB's Bytes_sent).
    template <typename Work>
    long long sentFor(Work work) {
        if (pg()) {
            // In a schema of its own: the company database's tables stay the only ones.
            EXPECT_TRUE(db.execute("create schema if not exists fetch_stats")) << db.lastError();
            EXPECT_TRUE(
                db.execute("create extension if not exists pg_stat_statements schema fetch_stats"))
                << db.lastError();
            number(db, "select 1 from fetch_stats.pg_stat_statements_reset()");
            work();
            return number(db,
                          "select sum(rows) from fetch_stats.pg_stat_statements where query not "
                          "like '%pg_stat_statements%'");
        }
        const std::string sent = "show session status like 'Bytes_sent'";
        const long long before = number(db, sent, 2);
        work();
        return number(db, sent, 2) - before;
    }

    DemoInstallation made{DemoInstallation::Init{serverDemoOptions(GetParam())}};
    DbConnection db;
    QTreeWidget list;
};

TEST_P(ServerFetch, ATickOfAUserWithManyRemindersMovesOnlyTheRowsItShows) {
    std::string query = reminderListQuery(kAccount, true, "10");
    const long long tick =
        sentFor([&] { EXPECT_EQ(fillListFromQuery(db, &list, kAccount, query), 10); });
    EXPECT_EQ(titles(list), reminderTitles(1, 10));

    // The same statement read whole moves every row: the measure tells the difference.
    size_t whole = 0;
    const long long all = sentFor([&] { whole = readTitles(db.query(query)).size(); });
    EXPECT_EQ(whole, static_cast<size_t>(kReminders));
    if (pg()) {
        EXPECT_LE(tick, 100);
        EXPECT_GE(all, kReminders);
    } else {
        EXPECT_LT(tick * 100, all) << tick << " bytes for the tick, " << all << " for all rows";
    }
}

TEST_P(ServerFetch, OffsetsAndStatementsSentWhileTheCursorIsOpenKeepTheRows) {
    const std::string base = "select * from list_tx where [ID]>0 order by [ID]";
    for (const char* clause : {" limit 3 offset 4", " limit 4,3"}) {
        std::string query = base + clause;
        EXPECT_EQ(fillListFromQuery(db, &list, kAccount, query), 3) << clause;
        EXPECT_EQ(titles(list), reminderTitles(5, 7)) << clause;
    }

    // A statement that commits while a limited cursor is open, as a timer may send one while
    // a list fills.
    ResultSet open = db.queryForwardOnly(base, 20);
    ASSERT_EQ(db.lastError(), "");
    std::vector<std::string> read;
    for (open.first(); !open.isPastLast() && read.size() < 20; open.next()) {
        read.push_back(open.readField("提醒标题"));
        if (read.size() == 5) {
            EXPECT_TRUE(db.execute("update list_tx_js set [接收状态]='Y' where [提醒编号]='R1'"))
                << db.lastError();
        }
    }
    EXPECT_EQ(read, reminderTitles(1, 20));
    open.close();
    EXPECT_EQ(number(db, "select count(*) from list_tx_js where [接收状态]='Y'"), 1);

    // Statements the ceiling does not suit are sent as they are: a limit of their own, rows
    // taken for update.
    EXPECT_EQ(readTitles(db.queryForwardOnly(base + " limit 2", 10)), reminderTitles(1, 2));
    EXPECT_EQ(db.lastError(), "");
    EXPECT_EQ(readTitles(db.queryForwardOnly(
                  "select * from list_tx where [ID]<=3 order by [ID] for update", 10)),
              reminderTitles(1, 3));
    EXPECT_EQ(db.lastError(), "");
}

TEST_P(ServerFetch, PlugInsAndAConnectionMadeAnewReadAsBefore) {
    std::string query = reminderListQuery(kAccount, true, "10");
    ASSERT_EQ(fillListFromQuery(db, &list, kAccount, query), 10);

    // A plug-in's statement on the connection's own handle reads its whole result.
    SQLHSTMT statement = SQL_NULL_HSTMT;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, db.nativeHandle(), &statement)));
    std::string sql = "select \"ID\" from list_tx where \"ID\"<=2500";
    if (!pg()) sql = "select `ID` from list_tx where `ID`<=2500";
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS)));
    int fetched = 0;
    while (SQL_SUCCEEDED(SQLFetch(statement))) ++fetched;
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    EXPECT_EQ(fetched, 2500);
    if (pg()) {
        SQLINTEGER declareFetch = -1;
        ASSERT_TRUE(
            SQL_SUCCEEDED(SQLGetConnectAttr(db.nativeHandle(), 65539, &declareFetch, 0, nullptr)));
        EXPECT_EQ(declareFetch, 0);
    }

    // The server ends the session: the next tick connects again and still stops at the limit.
    db.execute(pg() ? "select pg_terminate_backend(pg_backend_pid())"
                    : "kill connection connection_id()");
    query = reminderListQuery(kAccount, true, "10");
    const long long tick =
        sentFor([&] { EXPECT_EQ(fillListFromQuery(db, &list, kAccount, query), 10); });
    EXPECT_EQ(titles(list), reminderTitles(1, 10));
    if (pg()) {
        EXPECT_LE(tick, 100);
    } else {
        EXPECT_LT(tick, 100000);
    }
}

// The fields of a row come right whichever order they are asked for in, and as often.
TEST_P(ServerFetch, FieldsReadInAnyOrderComeRight) {
    const std::string sql =
        "select [ID],[提醒编号],[提醒标题] from list_tx where [ID]<=3 order by [ID]";
    std::vector<std::vector<std::string>> inOrder, backwards;
    ResultSet rows = db.query(sql);
    for (rows.first(); !rows.isPastLast(); rows.next())
        inOrder.push_back({rows.readField(1), rows.readField(2), rows.readField(3)});
    rows = db.query(sql);
    for (rows.first(); !rows.isPastLast(); rows.next()) {
        const std::string title = rows.readField(3);
        const std::string id = rows.readField("id");
        backwards.push_back({id, rows.readField("提醒编号"), title});
        EXPECT_EQ(rows.readField(3), title);
    }
    ASSERT_EQ(inOrder.size(), 3u);
    EXPECT_EQ(inOrder[2], (std::vector<std::string>{"3", "R3", "提醒3"}));
    EXPECT_EQ(backwards, inOrder);
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerFetch,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb),
                         [](const auto& info) { return std::string(serverKindName(info.param)); });

}  // namespace
}  // namespace atrium::test
