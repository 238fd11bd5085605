/*
 * Exercises ResultSet objects obtained from a TestDatabase connection. Every field reads back as
 * text: numbers normalised, date-times in 年月日 form, nulls empty and blobs as raw bytes. Long
 * values arrive whole across the reader's piece sizes, and scrollable and forward-only sets move
 * as described. A failed fetch is told apart from the end of the rows, and close and move leave an
 * empty set. Small helpers build a three-row table and walk it forward, and the last test watches
 * resident memory over many sets.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "db/result_set.h"
#include "support/test_database.h"

using namespace atrium;
using atrium::test::TestDatabase;

namespace {

// Resident memory of this process in bytes.
long residentBytes() {
    // /proc/self/statm lists sizes in pages; the second field is the resident set, turned into
    // bytes with the page size.
    std::ifstream statm("/proc/self/statm");
    long sizePages = 0, residentPages = 0;
    statm >> sizePages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE);
}

// Three rows with ID 1, 2, 3 and names 甲, 乙, 丙.
void makeThreeRows(TestDatabase& db) {
    db.run("create table t(ID integer, [名称] varchar(20))");
    db.run("insert into t values(1,'甲')");
    db.run("insert into t values(2,'乙')");
    db.run("insert into t values(3,'丙')");
}

// Rewinds with first() and reads 名称 until isPastLast, so the set is left behind its last row.
std::vector<std::string> walkForward(ResultSet& rows) {
    std::vector<std::string> seen;
    for (rows.first(); !rows.isPastLast(); rows.next()) seen.push_back(rows.readField("名称"));
    return seen;
}

}  // namespace

// Inserts one row of typical values, one of edge values and one all null, and reads each through
// every column kind.
TEST(ResultSet, FieldsReadAsText) {
    TestDatabase db;
    db.run(
        "create table v([整数] integer, [大整数] bigint, [实数] real, [双精度] double, "
        "[金额] numeric(10,2), [日期时间] datetime, [日期] date, [名称] varchar(50), "
        "[备注] text, [数据] blob)");
    db.run(
        "insert into v values(-42, 12345678901234, 12.5, 0.1, 12.50, '2024-03-05 07:08:09', "
        "'2024-03-05', '中文名称', '备注：第一行', x'00FF41')");
    db.run(
        "insert into v values(0, -9, 1e20, -2.0, 3, '2024-03-05 00:00:00', '0999-12-31', "
        "'', 'x', x'')");
    db.run("insert into v values(null,null,null,null,null,null,null,null,null,null)");

    ResultSet rows = db.connection.query("select * from v");
    ASSERT_EQ(rows.columnCount(), 10);
    EXPECT_EQ(rows.readField("整数"), "-42");
    EXPECT_EQ(rows.readField("大整数"), "12345678901234");
    EXPECT_EQ(rows.readField("实数"), "12.5");
    EXPECT_EQ(rows.readField("双精度"), "0.1");
    // The numeric 12.50 reads as 12.5 because exact numbers lose trailing zeros, as in the
    // FieldText rules.
    EXPECT_EQ(rows.readField("金额"), "12.5");
    EXPECT_EQ(rows.readField("日期时间"), "2024年3月5日07:08:09");
    EXPECT_EQ(rows.readField("日期"), "2024年3月5日");
    EXPECT_EQ(rows.readField("名称"), "中文名称");
    EXPECT_EQ(rows.readField("备注"), "备注：第一行");
    // The blob comes back as raw bytes, its zero byte included, so the expected string is built
    // with an explicit length of 3.
    EXPECT_EQ(rows.readField("数据"), std::string("\x00\xff\x41", 3));

    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.readField("整数"), "0");
    EXPECT_EQ(rows.readField("大整数"), "-9");
    EXPECT_EQ(rows.readField("实数"), "100000000000000000000");
    EXPECT_EQ(rows.readField("双精度"), "-2");
    EXPECT_EQ(rows.readField("金额"), "3");
    EXPECT_EQ(rows.readField("日期时间"), "2024年3月5日");  // midnight: no time of day
    EXPECT_EQ(rows.readField("日期"), "999年12月31日");
    EXPECT_EQ(rows.readField("名称"), "");
    EXPECT_EQ(rows.readField("数据"), "");

    ASSERT_TRUE(rows.next());
    // In the all-null row every column reads as empty text, and no fourth row follows.
    for (int position = 1; position <= rows.columnCount(); ++position) {
        EXPECT_EQ(rows.readField(position), "") << rows.columnName(position);
    }
    EXPECT_FALSE(rows.next());
}

TEST(ResultSet, ComputedColumnsReadAsText) {
    TestDatabase db;
    // Columns computed by the query, with no declared type, follow the same text rules as table
    // columns.
    ResultSet rows = db.connection.query("select 7 as a, -1.5 as b, 'x' as c, null as d");
    EXPECT_EQ(rows.readField("a"), "7");
    EXPECT_EQ(rows.readField("b"), "-1.5");
    EXPECT_EQ(rows.readField("c"), "x");
    EXPECT_EQ(rows.readField("d"), "");
}

TEST(ResultSet, LongValuesComeComplete) {
    TestDatabase db;
    db.run("create table big(t text, b blob)");
    db.run("insert into big values(hex(randomblob(300000)) || '尾', randomblob(250000))");
    ResultSet rows = db.connection.query("select t, b, hex(b) as hb, length(t) as n from big");
    std::string text = rows.readField("t");
    // The hex part is 600000 ASCII characters, followed by the size of 尾 in this file's encoding.
    EXPECT_EQ(text.size(), 600000u + std::string("尾").size());
    EXPECT_EQ(text.substr(600000), "尾");
    std::string bytes = rows.readField("b");
    ASSERT_EQ(bytes.size(), 250000u);
    // Hex-encodes the returned bytes here and compares them with SQLite's hex(b), which checks
    // every byte of the random blob.
    std::string hex;
    for (unsigned char c : bytes) {
        static const char kDigits[] = "0123456789ABCDEF";
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    EXPECT_EQ(hex, rows.readField("hb"));
}

// Values of every length around the sizes the reader works in come whole: texts (with a
// two-byte character across each boundary) and bytes of every value.
TEST(ResultSet, ValuesAroundPieceBoundariesComeWhole) {
    TestDatabase db;
    db.run("create table sizes(n integer, t text, b blob)");
    // The sizes sit on either side of 511, 1023, 8191, 16383 and 32767, up to 3 << 20 = 3145728
    // bytes.
    const std::size_t sizes[] = {0,     1,     2,     510,   511,   512,     513,    1023,
                                 1024,  1025,  8190,  8191,  8192,  8193,    16382,  16383,
                                 16384, 16385, 32767, 32768, 65537, 1000003, 3 << 20};
    std::vector<std::string> texts, blobs;
    for (std::size_t n : sizes) {
        // n bytes at the driver (GBK), with a two-byte character across the end of the first
        // 511-byte piece and of each 8191-byte one, and others here and there.
        std::string text;
        // at counts bytes as the driver stores them, two for 中. With n = 512 and at reaching 510,
        // 中 fills bytes 510 and 511, across the end of the first 511-byte piece. With n = 511 it
        // would not fit, so a letter is used.
        for (std::size_t at = 0, i = 0; at < n; ++i) {
            if (at + 2 <= n && (at == 510 || at % 8191 == 8190 || i % 97 == 0)) {
                text += "中";
                at += 2;
            } else {
                text += static_cast<char>('a' + i % 26);
                at += 1;
            }
        }
        std::string bytes(n, '\0');
        // Since 7 and 256 share no factor, any 256 consecutive i give each byte value once, so
        // blobs of 256 bytes or more hold all of them.
        for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
        std::string hex;
        hex.reserve(2 * n);
        static const char kDigits[] = "0123456789ABCDEF";
        for (unsigned char c : bytes) {
            hex += kDigits[c >> 4];
            hex += kDigits[c & 15];
        }
        db.run("insert into sizes values(" + std::to_string(n) + ",'" + text + "',x'" + hex + "')");
        texts.push_back(std::move(text));
        blobs.push_back(std::move(bytes));
    }
    ResultSet rows = db.connection.query("select n, t, b from sizes order by n");
    // next() runs after each row's checks; the assertion shows the query yields at least as many
    // rows as there are sizes.
    for (std::size_t k = 0; k < std::size(sizes); ++k, rows.next()) {
        ASSERT_FALSE(rows.isPastLast());
        EXPECT_EQ(rows.readField("n"), std::to_string(sizes[k]));
        const std::string text = rows.readField("t");
        EXPECT_EQ(text.size(), texts[k].size()) << sizes[k];
        // Compared through == so a mismatch reports only the size instead of printing megabytes of
        // value.
        EXPECT_TRUE(text == texts[k]) << sizes[k];
        const std::string bytes = rows.readField("b");
        EXPECT_EQ(bytes.size(), blobs[k].size()) << sizes[k];
        EXPECT_TRUE(bytes == blobs[k]) << sizes[k];
    }
}

TEST(ResultSet, ScrollsBothWays) {
    TestDatabase db;
    makeThreeRows(db);
    ResultSet rows = db.connection.query("select * from t order by ID");

    // A fresh result set stands on its first row.
    EXPECT_FALSE(rows.isBeforeFirst());
    EXPECT_FALSE(rows.isPastLast());
    EXPECT_EQ(rows.readField("ID"), "1");

    // walkForward leaves the set past the last row, where readField is empty and next() keeps
    // returning false.
    EXPECT_EQ(walkForward(rows), (std::vector<std::string>{"甲", "乙", "丙"}));
    EXPECT_TRUE(rows.isPastLast());
    EXPECT_FALSE(rows.isBeforeFirst());
    EXPECT_EQ(rows.readField("ID"), "");
    EXPECT_FALSE(rows.next());
    EXPECT_TRUE(rows.isPastLast());

    // Back from behind the last row to ahead of the first.
    std::vector<std::string> back;
    // previous() from past the end lands on the last row and walks until before the first, where
    // readField is empty and previous() returns false.
    for (rows.previous(); !rows.isBeforeFirst(); rows.previous()) back.push_back(rows.readField(1));
    EXPECT_EQ(back, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(rows.isPastLast());
    EXPECT_EQ(rows.readField(1), "");
    EXPECT_FALSE(rows.previous());

    // From before the first row, next() reaches row 1, and last() and first() jump straight to
    // either end.
    EXPECT_TRUE(rows.next());
    EXPECT_EQ(rows.readField(1), "1");
    EXPECT_TRUE(rows.last());
    EXPECT_EQ(rows.readField(1), "3");
    EXPECT_TRUE(rows.first());
    EXPECT_EQ(rows.readField(1), "1");
}

TEST(ResultSet, AForwardOnlySetGivesTheSameRowsAndOnlyMovesForward) {
    TestDatabase db;
    makeThreeRows(db);
    ResultSet rows = db.connection.queryForwardOnly("select * from t order by ID");
    EXPECT_FALSE(rows.isPastLast());
    EXPECT_EQ(rows.readField("ID"), "1");
    EXPECT_TRUE(rows.first());  // still on the first row: nothing skipped
    EXPECT_EQ(walkForward(rows), (std::vector<std::string>{"甲", "乙", "丙"}));
    EXPECT_TRUE(rows.isPastLast());
    // Once past the end, a forward-only set refuses every backward or repositioning move and stays
    // past last.
    EXPECT_FALSE(rows.previous());
    EXPECT_FALSE(rows.last());
    EXPECT_FALSE(rows.first());
    EXPECT_TRUE(rows.isPastLast());

    // Other statements on the connection while the forward-only set is read.
    db.run("create table u(ID integer)");
    ResultSet interleaved = db.connection.queryForwardOnly("select * from t order by ID");
    std::vector<std::string> seen;
    // Each forward-only row is read while another query, an insert and a second forward-only set
    // run on the same connection, and the outer set still yields all three IDs.
    for (; !interleaved.isPastLast(); interleaved.next()) {
        seen.push_back(interleaved.readField(1));
        EXPECT_EQ(db.connection.query("select count(*) from t").readField(1), "3");
        EXPECT_TRUE(db.connection.execute("insert into u values(1)"));
        ResultSet second = db.connection.queryForwardOnly("select * from t order by ID desc");
        EXPECT_EQ(second.readField(1), "3");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3"}));

    // Stopping early and reading on from a second row.
    ResultSet partial = db.connection.queryForwardOnly("select * from t order by ID");
    // From the second row first() fails yet readField(2) still gives 乙, so a refused first()
    // leaves the position where it was.
    EXPECT_TRUE(partial.next());
    EXPECT_FALSE(partial.first());
    EXPECT_EQ(partial.readField(2), "乙");
    partial.close();
    EXPECT_TRUE(partial.isPastLast());

    // An empty result and a query on a missing table both give a set already past last.
    for (const char* sql : {"select * from t where ID > 99", "select * from missing"}) {
        ResultSet none = db.connection.queryForwardOnly(sql);
        EXPECT_TRUE(none.isPastLast()) << sql;
        EXPECT_FALSE(none.first()) << sql;
        EXPECT_FALSE(none.next()) << sql;
    }
}

// A fetch the driver fails (here the row's value overflows when SQLite computes it) is told
// apart from the end of the rows, at the first row as at a later one.
TEST(ResultSet, AFailedFetchIsNoEndOfTheRows) {
    TestDatabase db;
    db.run("create table n(k integer, x integer)");
    db.run("insert into n values(1, 5)");
    // abs of the smallest 64-bit integer has no 64-bit positive value, so SQLite fails when it
    // computes this row.
    db.run("insert into n values(2, -9223372036854775808)");
    const struct {
        const char* sql;
        std::vector<std::string> rowsBefore;
        bool failed;
    } cases[] = {
        {"select abs(x) from n where k=2", {}, true},
        {"select abs(x) from n", {"5"}, true},             // rows in the order they were added
        {"select abs(x) from n where k=1", {"5"}, false},  // the end of the rows
    };
    for (const auto& c : cases) {
        ResultSet rows = db.connection.queryForwardOnly(c.sql);
        // The query reports no error even when its first fetch fails; failed() is what tells the
        // failure apart.
        EXPECT_EQ(db.connection.lastError(), "") << c.sql;
        std::vector<std::string> seen;
        // isOnRow turns false both at the end and after a failed fetch, and failed() below tells
        // which happened.
        for (; rows.isOnRow(); rows.next()) seen.push_back(rows.readField(1));
        EXPECT_EQ(seen, c.rowsBefore) << c.sql;
        EXPECT_EQ(rows.failed(), c.failed) << c.sql;
    }
}

TEST(ResultSet, EmptyAndRejectedQueriesHaveNoRows) {
    TestDatabase db;
    makeThreeRows(db);
    const char* queries[] = {"select * from t where ID > 99", "select * from missing",
                             "this is no sql", "update t set ID=ID"};
    // Unknown tables, non-SQL text and a statement that returns no rows all give a set that is
    // before the first and past the last row at once.
    for (const char* sql : queries) {
        ResultSet rows = db.connection.query(sql);
        EXPECT_TRUE(rows.isPastLast()) << sql;
        EXPECT_TRUE(rows.isBeforeFirst()) << sql;
        EXPECT_EQ(rows.readField(1), "") << sql;
        EXPECT_EQ(rows.readField("ID"), "") << sql;
        EXPECT_FALSE(rows.first()) << sql;
        EXPECT_FALSE(rows.next()) << sql;
        EXPECT_FALSE(rows.previous()) << sql;
        EXPECT_TRUE(rows.isPastLast()) << sql;
    }
    db.connection.query("select * from missing");
    // The rejected query's driver message is kept in the connection's lastError.
    EXPECT_NE(db.connection.lastError().find("missing"), std::string::npos);
    // A count over nothing still has its row.
    EXPECT_EQ(db.connection.query("select count(ID) from t where ID > 99").readField(1), "0");
}

TEST(ResultSet, FieldsByNameAndPosition) {
    TestDatabase db;
    db.run("create table p([ID] integer, [Name] varchar(10), [模块名称] varchar(10))");
    db.run("insert into p values(5, 'abc', '销售')");
    ResultSet rows = db.connection.query("select * from p");
    ASSERT_EQ(rows.columnCount(), 3);
    EXPECT_EQ(rows.columnName(1), "ID");
    EXPECT_EQ(rows.columnName(3), "模块名称");
    EXPECT_EQ(rows.columnName(4), "");
    // columnPosition matches names regardless of case and counts from 1, giving 0 for no match;
    // columnName is empty beyond the last column.
    EXPECT_EQ(rows.columnPosition("name"), 2);
    EXPECT_EQ(rows.columnPosition("missing"), 0);

    // Any order, any number of times: the driver hands each column out only once.
    EXPECT_EQ(rows.readField("模块名称"), "销售");
    EXPECT_EQ(rows.readField("id"), "5");
    EXPECT_EQ(rows.readField("NAME"), "abc");
    EXPECT_EQ(rows.readField(3), "销售");
    EXPECT_EQ(rows.readField(1), "5");
    // Unknown names and positions outside 1 to columnCount read as empty text.
    EXPECT_EQ(rows.readField("no such column"), "");
    EXPECT_EQ(rows.readField(0), "");
    EXPECT_EQ(rows.readField(4), "");
    EXPECT_EQ(rows.readField(-1), "");
}

TEST(ResultSet, SeveralOpenAtOnce) {
    TestDatabase db;
    makeThreeRows(db);
    // The outer set stays on its row while an inner query runs for each ID on the same connection.
    ResultSet outer = db.connection.query("select ID from t order by ID");
    std::vector<std::string> pairs;
    for (outer.first(); !outer.isPastLast(); outer.next()) {
        ResultSet inner =
            db.connection.query("select [名称] from t where ID=" + outer.readField(1));
        pairs.push_back(outer.readField(1) + inner.readField(1));
    }
    EXPECT_EQ(pairs, (std::vector<std::string>{"1甲", "2乙", "3丙"}));
}

TEST(ResultSet, CloseAndMove) {
    TestDatabase db;
    makeThreeRows(db);
    ResultSet rows = db.connection.query("select * from t order by ID");
    ASSERT_TRUE(rows.next());
    // Moving carries the current row along, and the moved-from set then reads as past last and
    // empty.
    ResultSet moved = std::move(rows);
    EXPECT_EQ(moved.readField("ID"), "2");
    EXPECT_TRUE(rows.isPastLast());
    EXPECT_EQ(rows.readField("ID"), "");

    // After close the set is both before first and past last with no columns, as for a rejected
    // query.
    moved.close();
    EXPECT_TRUE(moved.isPastLast());
    EXPECT_TRUE(moved.isBeforeFirst());
    EXPECT_EQ(moved.columnCount(), 0);
    EXPECT_EQ(moved.readField(1), "");
    EXPECT_FALSE(moved.first());
    moved.close();  // twice is harmless
}

TEST(ResultSet, TenThousandResultSetsLeaveMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer holds freed memory back, so the resident size grows";
#endif
    TestDatabase db;
    makeThreeRows(db);
    auto openMany = [&](int count) {
        for (int i = 0; i < count; ++i) {
            ResultSet rows = db.connection.query("select * from t order by ID");
            // Each set moves to its second row so rows have been fetched before it is released.
            rows.next();
            ASSERT_EQ(rows.readField(1), "2");
            if (i % 2 == 0) rows.close();  // the others close themselves when destroyed
        }
    };
    openMany(500);  // warm up allocator and driver caches
    long before = residentBytes();
    openMany(10000);
    long growth = residentBytes() - before;
    // Growth over 10000 sets must stay under 3 MiB, about 314 bytes a set.
    EXPECT_LT(growth, 3L * 1024 * 1024) << growth << " bytes";
}
