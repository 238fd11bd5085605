/*
 * Tests a `now()` SQL function that SQLite gets from a loadable extension named in the connection
 * string. The tests check the exact connection string, that `select now()` gives local clock text,
 * and that a datetime column stores the value as readable date text. A connection without the
 * extension returns no row. Each returned text is parsed with `parseDateTime` and, through
 * `secondsOf`, compared with `localNow()`.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "db/datetime.h"
#include "db/sqlite_connection.h"
#include "support/test_database.h"

using namespace atrium;
using atrium::test::TestDatabase;

namespace {

// Counts whole days since the sys_days epoch and adds the time of day, with no time zone, so both
// sides of a comparison are counted alike. For example, 1970-01-02 00:00:01 gives 1 * 86400 + 1 =
// 86401.
long long secondsOf(const DateTime& value) {
    using namespace std::chrono;
    sys_days day = year{value.year} / month{static_cast<unsigned>(value.month)} /
                   std::chrono::day{static_cast<unsigned>(value.day)};
    return day.time_since_epoch().count() * 86400LL + value.hour * 3600 + value.minute * 60 +
           value.second;
}

// Within a minute of the workstation's clock: a sanity window, not a timing.
void expectNearNow(const std::string& text) {
    DateTime read = parseDateTime(text);
    ASSERT_NE(read, kUnreadableDateTime) << text;
    // A difference of 59 seconds passes; 60 or more fails.
    EXPECT_LT(std::llabs(secondsOf(read) - secondsOf(localNow())), 60) << text;
}

}  // namespace

TEST(SqliteNow, ConnectionString) {
    EXPECT_EQ(sqliteConnectionString("/data/company.db", "/opt/atrium/libatrium_now.so"),
              "DRIVER={SQLite3};Database=/data/company.db;LoadExt=/opt/atrium/libatrium_now.so;"
              "StepAPI=1;");
}

TEST(SqliteNow, NowGivesTheLocalClock) {
    TestDatabase db;
    ResultSet rows = db.connection.query("select now()");
    std::string text = rows.readField(1);
    // Straight from the query, the text is the fixed 19-character form.
    EXPECT_EQ(text.size(), 19u) << text;  // YYYY-MM-DD HH:MM:SS
    expectNearNow(text);
}

TEST(SqliteNow, NowStoredInADateTimeColumnReadsAsDateTimeText) {
    TestDatabase db;
    db.run("create table clock([ID] integer, [时间] datetime)");
    db.run("insert into clock values(1, now())");
    ResultSet rows = db.connection.query("select [时间] from clock");
    std::string text = rows.readField("时间");
    // The stored value reads back in a form containing 年, not the 19-character form, and
    // `parseDateTime` must still accept it.
    EXPECT_NE(text.find("年"), std::string::npos) << text;
    expectNearNow(text);
}

TEST(SqliteNow, WithoutTheExtensionNowIsUnknown) {
    test::TempDir dir;
    DbConnection connection;
    ASSERT_TRUE(connection.open("DRIVER={SQLite3};Database=" + (dir / "plain.db").string() + ";"));
    ResultSet rows = connection.query("select now()");
    // No row comes back, so `readField(1)` gives text that `parseDateTime` rejects.
    EXPECT_TRUE(rows.isPastLast());
    EXPECT_EQ(parseDateTime(rows.readField(1)), kUnreadableDateTime);
}
