// The rows of the benchmark installations, generated on the company schema.
#include <gtest/gtest.h>

#include <filesystem>

#include "db/db_connection.h"
#include "db/sqlite_connection.h"
#include "demo/bench_data.h"
#include "demo/demo_database.h"
#include "support/temp_dir.h"

using namespace atrium;
using namespace atrium::demo;
using atrium::test::TempDir;

namespace {

// Runs sql and returns field 1 of its result as text, which is the single column of every count
// query below.
std::string first(DbConnection& db, const std::string& sql) {
    return db.query(sql).readField(1);
}

}  // namespace

// benchSize gives an empty optional for an unknown name such as XXL. The figures of L are fixed
// here. XL has four times the modules and reminders of L, and M has a quarter of its objects.
TEST(BenchData, SizesGrowFourfoldFromSToXl) {
    EXPECT_FALSE(benchSize("XXL"));
    const BenchSize l = *benchSize("L");
    EXPECT_EQ(l.modules, 2000);
    EXPECT_EQ(l.mainModules, 45);
    EXPECT_EQ(l.objects, 300);
    EXPECT_EQ(l.forms, 100);
    EXPECT_EQ(l.documentsPerForm, 1000);
    EXPECT_EQ(l.reports, 1000);
    EXPECT_EQ(l.reminders, 10000);
    EXPECT_EQ(l.accounts, 50);
    EXPECT_EQ(benchSize("XL")->modules, 4 * l.modules);
    EXPECT_EQ(benchSize("XL")->reminders, 4 * l.reminders);
    EXPECT_EQ(benchSize("M")->objects * 4, l.objects);
}

TEST(BenchData, AddsTheRowsOfItsSizeTheSameEveryTime) {
    // A small hand-made size keeps the expected counts below easy to trace. Its fields are
    // positional, so they follow the member order of BenchSize.
    const BenchSize size{"tiny", 10, 3, 2, 4, 2, 100, 7, 2, 9, 5};
    // Two calls with the same size and date text must give equal lists, so the statements depend
    // only on those inputs.
    EXPECT_EQ(benchDataStatements(size, "2024-3-5"), benchDataStatements(size, "2024-3-5"));

    TempDir dir;
    DbConnection db;
    ASSERT_TRUE(db.open(sqliteConnectionString(
        dir / "company.db", std::filesystem::path(ATRIUM_STAGE_DIR) / kNowExtensionFileName)));
    std::string error;
    // The bench statements insert into the company tables, so the schema must exist first.
    // Statements run in order, and the first failure stops the test and prints the statement with
    // the database error.
    ASSERT_TRUE(createCompanySchema(db, error)) << error;
    for (const std::string& statement : benchDataStatements(size, "2024-3-5"))
        ASSERT_TRUE(db.execute(statement)) << statement << "\n" << db.lastError();

    EXPECT_EQ(first(db, "select count(*) from system_soft where [状态]='Y'"), "10");
    EXPECT_EQ(first(db, "select count(distinct [主模块名称]) from system_soft"), "3");
    EXPECT_EQ(first(db, "select count(*) from system_password"), "5");
    EXPECT_EQ(first(db, "select count(*) from system_dx where [状态]='Y'"), "2");
    EXPECT_EQ(first(db, "select count([ID]) from bench_dx_1"), "4");
    EXPECT_EQ(first(db, "select [表单名称] from setup_biaodan where [库]='bench_doc_1'"),
              "基准表单1单");
    EXPECT_EQ(first(db, "select count([ID]) from bench_doc_1"), "100");
    // Of the 100 documents of the first form, 2 carry the date text exactly as it was passed,
    // '2024-3-5' with no zero padding.
    EXPECT_EQ(first(db, "select count([ID]) from bench_doc_1 where [单据日期]='2024-3-5'"), "2");
    EXPECT_EQ(first(db, "select count(*) from system_bb"), "7");
    EXPECT_EQ(first(db, "select count(distinct [报表类型]) from system_bb"), "2");
    // Counts the reminders addressed to manager that are not yet read, joining the two reminder
    // tables on their number.
    EXPECT_EQ(first(db,
                    "select count(*) from list_tx,list_tx_js where "
                    "list_tx.[提醒编号]=list_tx_js.[提醒编号] and "
                    "list_tx_js.[提醒用户]='manager' and list_tx_js.[接收状态] <> 'Y'"),
              "6");
}
