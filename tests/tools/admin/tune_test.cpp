// atrium-admin tune on the embedded database: an installation whose database lacks its indexes
// gets them all back, rows untouched; a second run adds nothing.
#include <gtest/gtest.h>

#include <sstream>

#include "support/demo_installation.h"
#include "support/installation_indexes.h"
#include "support/run_process.h"

using namespace atrium;
using atrium::test::IndexCatalogue;
using atrium::test::ProcessResult;

namespace {

// Runs the staged atrium-admin as a separate process with exactly two arguments, tune and the
// installation folder. Exit code, standard output and standard error come back separately, so each
// can be checked on its own.
ProcessResult tune(const test::DemoInstallation& demo) {
    return test::runProcess(test::stagedProgram("atrium-admin"), {"tune", demo.dir().string()});
}

// Counts the lines of text that begin with start. rfind(start, 0) can match only at position 0, so
// it is a prefix test, and the bool adds 0 or 1. For "added index a\nadded index b\n2 indexes
// added\n" and "added index " it returns 2.
size_t linesStartingWith(const std::string& text, const std::string& start) {
    std::istringstream lines(text);
    size_t count = 0;
    for (std::string line; std::getline(lines, line);) count += line.rfind(start, 0) == 0;
    return count;
}

// The row counts of the tables that grow, as one text.
std::string rowCounts(const test::DemoInstallation& demo) {
    return demo.sql(
        "select (select count(*) from list_tx),(select count(*) from list_tx_js),"
        "(select count(*) from system_soft),(select count(*) from system_password),"
        "(select count(*) from doc_xsdd)");
}

}  // namespace

// Three runs of tune. On a fresh installation it adds nothing. After every index is dropped it
// recreates each one once and leaves the row counts as they were. A third run again finds nothing
// to add.
TEST(AdminTune, GivesAnOlderEmbeddedDatabaseEveryIndexAndThenAddsNothing) {
    test::DemoInstallation demo;
    // made holds the index names the fresh installation already has. Later runs are compared with
    // it, and its size is the expected number of "added index" lines.
    const std::set<std::string> made = test::installationIndexes(demo, IndexCatalogue::Sqlite);
    for (const char* name :
         {"system_password_account", "system_user_zt_account", "system_soft_limit_role",
          "system_col_limit_user", "list_tx_number", "list_tx_js_user", "system_button_modea_id"})
        EXPECT_EQ(made.count(name), 1u) << name;
    // Each document form's table has an index (on its date column) too.
    std::istringstream forms(demo.sql("select distinct [库] from setup_biaodan"));
    // The query prints one table name per line, so each line names a table to check. "0\n" is what
    // a count of zero prints.
    for (std::string table; std::getline(forms, table);)
        EXPECT_NE(demo.sql("select count(*) from sqlite_master where type='index' and tbl_name='" +
                           table + "'"),
                  "0\n")
            << table;

    ProcessResult fresh = tune(demo);
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_EQ(fresh.out, "every index is there; nothing added\n");

    // The counts are taken before the indexes are dropped, so the comparison after tune shows that
    // it changed no rows.
    const std::string rows = rowCounts(demo);
    test::dropInstallationIndexes(demo, IndexCatalogue::Sqlite);
    ProcessResult older = tune(demo);
    EXPECT_EQ(older.exitCode, 0) << older.err;
    // There is one "added index" line per dropped index, so their count must equal the size of the
    // original set.
    EXPECT_EQ(linesStartingWith(older.out, "added index "), made.size()) << older.out;
    EXPECT_NE(older.out.find(
                  "added index list_tx_js_user on list_tx_js (提醒用户, 接收状态, 提醒编号)\n"),
              std::string::npos)
        << older.out;
    // The summary line carries the same number as the per-index lines.
    EXPECT_NE(older.out.find(std::to_string(made.size()) + " indexes added\n"), std::string::npos);
    EXPECT_EQ(test::installationIndexes(demo, IndexCatalogue::Sqlite), made);
    EXPECT_EQ(rowCounts(demo), rows);

    ProcessResult again = tune(demo);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "every index is there; nothing added\n");
}

// Each argument list either lacks the folder, has a second folder, or has an option that tune does
// not take. Every one must end with exit code 2 and a usage text on standard error.
TEST(AdminTune, TakesOneInstallationFolder) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"tune"}, {"tune", "a", "b"}, {"tune", "--size", "S", "a"}}) {
        ProcessResult r = test::runProcess(test::stagedProgram("atrium-admin"), args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
    }
}
