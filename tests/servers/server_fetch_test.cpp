// The shell's PostgreSQL connection string makes the driver fetch in blocks: a reminder list
// that shows the first 10 of a user's 100,000 reminders makes the server send about those rows,
// not all of them (read from the server's own statistics), while rows, order and counts stay those
// of a connection that reads every result whole. On both servers, statements run on the same
// connection while a cursor is open, and the cursor reads on.
#include <gtest/gtest.h>

#include <QWidget>

#include "config/records.h"
#include "navigation/list_columns.h"
#include "navigation/list_fill.h"
#include "navigation/list_query.h"
#include "platform/program_dir.h"
#include "records/open_connection.h"
#include "reminders/reminder_sql.h"
#include "server_env.h"
#include "support/demo_installation.h"

namespace atrium::test {
namespace {

constexpr int kHeavyReminders = 100000;

std::string firstField(DbConnection& db, const std::string& sql) {
    RecordSet rows = db.query(sql);
    rows.first();
    std::string value = rows.readField(1);
    rows.close();
    return value;
}

// The same connection string without the options that make the driver fetch in blocks: the
// driver's own way of reading every result whole.
std::string wholeResultForm(std::string connection) {
    const std::string options = "UseDeclareFetch=1;Fetch=100;";
    const size_t at = connection.find(options);
    if (at != std::string::npos) connection.erase(at, options.size());
    return connection;
}

// A demo installation on the server whose account "heavy" has 100,000 unread reminders.
class ServerFetch : public ::testing::TestWithParam<ServerKind> {
  protected:
    void SetUp() override {
        const std::string numbers =
            pg() ? "generate_series(1," + std::to_string(kHeavyReminders) + ") as g(n)"
                 : "seq_1_to_" + std::to_string(kHeavyReminders) + " as g";
        const std::string n = pg() ? "n" : "seq";
        const std::string number = pg() ? "'H'||n" : "concat('H'," + n + ")";
        demo_.sql(
            "insert into list_tx ([提醒编号],[提醒标题],[提醒内容],[发起人],[提醒日期],"
            "[提醒时间],[提醒方式]) select " +
            number + ",'标题','内容','manager','2020-1-1','2020-1-1 08:00:00','0' from " + numbers);
        demo_.sql("insert into list_tx_js ([提醒编号],[提醒用户],[接收状态]) select " + number +
                  ",'heavy','N' from " + numbers);
        shellForm_ =
            connectionStringsFor(readConnectionSettings(demo_.dir()), demo_.dir()).value().front();
        ASSERT_TRUE(admin_.open(serverConnectionString(GetParam()))) << admin_.lastError();
        // In a schema of its own: the demo empties the public schema by dropping its tables.
        if (pg()) {
            ASSERT_TRUE(admin_.execute("create schema if not exists stats")) << admin_.lastError();
            ASSERT_TRUE(
                admin_.execute("create extension if not exists pg_stat_statements schema stats"))
                << admin_.lastError();
        }
        // The list reads the logged-in account (for its hidden fields) from the installation.
        setInstallationDirectory(demo_.dir());
        using V = RecordValue;
        ASSERT_TRUE(
            writeRecord(demo_.dir(), userInfoSpec(),
                        {V::text(""), V::text(""), V::text("heavy"), V::text(""), V::text("")}));
        setListColumns(list_, {{"提醒编号", 80, 0}, {"提醒标题", 80, 0}});
    }

    bool pg() const { return GetParam() == ServerKind::PostgreSql; }

    // The rows the server returned for the reminder statements and their cursor fetches since
    // `reset` (pg_stat_statements).
    void resetSent() { firstField(admin_, "select stats.pg_stat_statements_reset()"); }
    long long rowsSent() {
        return std::stoll(firstField(admin_,
                                     "select coalesce(sum(rows),0) from stats.pg_stat_statements "
                                     "where query like '%list_tx%' or query ilike 'fetch%'"));
    }

    // The reminder list of a tick (its first 10 unread reminders) filled on `db`: the
    // reminder numbers shown, and what the server sent for it.
    std::pair<std::vector<std::string>, long long> fillReminderList(DbConnection& db) {
        resetSent();
        std::string query = reminderListQuery("heavy", true, "10");
        fillListFromQuery(db, list_, query);
        const long long sent = rowsSent();
        std::vector<std::string> shown;
        for (int i = 0; i < list_->topLevelItemCount(); ++i)
            shown.push_back(list_->topLevelItem(i)->text(1).toStdString());
        return {shown, sent};
    }

    DemoInstallation demo_{serverDemoOptions(GetParam())};
    std::string shellForm_;
    DbConnection admin_;
    QWidget window_;
    QTreeWidget* list_ = new QTreeWidget(&window_);
};

using ServerFetchInBlocks = ServerFetch;

TEST_P(ServerFetchInBlocks, AListOfTenReadsAboutTenRowsOfAHundredThousand) {
    EXPECT_NE(shellForm_, wholeResultForm(shellForm_));
    DbConnection blocks, whole;
    ASSERT_TRUE(blocks.open(shellForm_)) << blocks.lastError();
    ASSERT_TRUE(whole.open(wholeResultForm(shellForm_))) << whole.lastError();

    const auto [wholeShown, wholeSent] = fillReminderList(whole);
    const auto [blockShown, blockSent] = fillReminderList(blocks);
    ASSERT_EQ(wholeShown.size(), 10u);
    EXPECT_EQ(blockShown, wholeShown);
    EXPECT_EQ(blockShown.front(), "H1");
    // The whole read sends every row; the block read one block of 100.
    EXPECT_GE(wholeSent, kHeavyReminders);
    EXPECT_LE(blockSent, 100);
    EXPECT_GE(blockSent, 10);
    // The unread count of the tick and a whole read count the same on both.
    const std::string count = dueUnreadCountQuery("heavy", "2020-1-1", "2020-1-1 08:00:00", "'");
    EXPECT_EQ(firstField(blocks, count), std::to_string(kHeavyReminders));
    EXPECT_EQ(firstField(whole, count), std::to_string(kHeavyReminders));
}

TEST_P(ServerFetch, StatementsRunWhileACursorIsOpenAndTheCursorReadsOn) {
    DbConnection db, other;
    ASSERT_TRUE(db.open(shellForm_)) << db.lastError();
    ASSERT_TRUE(other.open(shellForm_)) << other.lastError();
    std::string query = reminderListQuery("heavy", true, "0");
    query = splitLimitClause(query).query;
    for (bool forwardOnly : {true, false}) {
        SCOPED_TRACE(forwardOnly ? "forward-only" : "static");
        RecordSet rs = forwardOnly ? db.queryForwardOnly(query) : db.query(query);
        rs.first();
        ASSERT_EQ(rs.readField("提醒编号"), "H1");
        rs.next();
        // An update and a query on the same connection in the middle of the read: the update
        // is there for other workstations at once.
        const std::string mark = forwardOnly ? "第一" : "第二";
        ASSERT_TRUE(
            db.execute("update list_tx set [提醒标题]='" + mark + "' where [提醒编号]='H3'"))
            << db.lastError();
        EXPECT_EQ(firstField(db, "select count(*) from system_soft where [状态]='Y'"),
                  firstField(other, "select count(*) from system_soft where [状态]='Y'"));
        EXPECT_EQ(firstField(other, "select [提醒标题] from list_tx where [提醒编号]='H3'"), mark);
        long long rows = 1;
        std::string last;
        for (; !rs.isPastLast(); rs.next()) {
            last = rs.readField("提醒编号");
            ++rows;
        }
        EXPECT_EQ(db.lastError(), "");
        EXPECT_EQ(rows, kHeavyReminders);
        EXPECT_EQ(last, "H" + std::to_string(kHeavyReminders));
        if (!forwardOnly) {
            // The static cursor scrolls back.
            EXPECT_TRUE(rs.previous());
            EXPECT_EQ(rs.readField("提醒编号"), "H" + std::to_string(kHeavyReminders));
            EXPECT_TRUE(rs.first());
            EXPECT_EQ(rs.readField("提醒编号"), "H1");
        }
        rs.close();
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerFetchInBlocks, ::testing::Values(ServerKind::PostgreSql),
                         [](const auto& info) { return serverKindName(info.param); });
INSTANTIATE_TEST_SUITE_P(Servers, ServerFetch,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb),
                         [](const auto& info) { return serverKindName(info.param); });

}  // namespace
}  // namespace atrium::test
