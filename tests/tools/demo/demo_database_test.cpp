// The demo database builder and its script helpers, in-process.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <stdexcept>

#include "db/db_connection.h"
#include "db/sqlite_connection.h"
#include "demo/demo_database.h"
#include "demo/demo_pictures.h"
#include "demo/demo_script.h"
#include "demo/demo_sql.h"
#include "support/temp_dir.h"

using namespace atrium;
using namespace atrium::demo;
using atrium::test::TempDir;
namespace fs = std::filesystem;

namespace {

// The extension library in the stage folder. Every database built or opened in these tests is
// given it.
const fs::path kExtension = fs::path(ATRIUM_STAGE_DIR) / kNowExtensionFileName;

// Lists the names in dir, sorted so that comparisons with an expected list do not depend on
// directory order. An empty result means the folder holds nothing.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each case is a script and the statements it splits into. Semicolons inside quoted texts (with
// doubled quotes), inside bracketed names or inside -- comments do not split. Statements are
// trimmed and empty ones are dropped, so a script of only spaces and semicolons gives none.
TEST(DemoScript, SplitsAtSemicolonsOutsideTextsNamesAndComments) {
    struct Case {
        const char* script;
        std::vector<std::string> statements;
    } cases[] = {
        {"create table a (x);\n insert into a values (1) ;",
         {"create table a (x)", "insert into a values (1)"}},
        {"insert into a values ('x;y', 'it''s; fine');",
         {"insert into a values ('x;y', 'it''s; fine')"}},
        {"select [a;b] from t", {"select [a;b] from t"}},
        {"-- a comment; with a semicolon\nselect 1; -- trailing\n", {"select 1"}},
        {"select '--not a comment'", {"select '--not a comment'"}},
        {" ;\n; ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitSqlScript(c.script), c.statements) << c.script;
}

// now is 1 March 2024, a leap year, so date-1 is 29 February and date+30 is 31 March. Time offsets
// are minutes: 00:30:05 minus 31 crosses midnight to 23:59:05 the day before, and plus 1440 is
// exactly a day. Dates are unpadded while times are padded. An unknown marker, a missing or
// malformed offset, or an unclosed marker throws invalid_argument.
TEST(DemoScript, ExpandsDateMarkersFromTheDatabaseClock) {
    const DateTime now{2024, 3, 1, 0, 30, 5};
    EXPECT_EQ(expandDateMarkers("'{{date}}','{{date-1}}','{{date+30}}'", now),
              "'2024-3-1','2024-2-29','2024-3-31'");
    EXPECT_EQ(expandDateMarkers("{{time}} {{time-31}} {{time+1440}}", now),
              "2024-03-01 00:30:05 2024-02-29 23:59:05 2024-03-02 00:30:05");
    EXPECT_EQ(expandDateMarkers("no markers", now), "no markers");
    for (const char* bad : {"{{today}}", "{{date-}}", "{{date 1}}", "{{date-1x}}", "{{date"})
        EXPECT_THROW(expandDateMarkers(bad, now), std::invalid_argument) << bad;
}

// Three failing builds: an extension file that does not exist, a folder that does not exist, and a
// file name containing a semicolon. The first two errors name the missing path, and no failure
// leaves any file behind in the folder.
TEST(DemoDatabase, FailsWithoutLeavingAFile) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(createDemoDatabase(dir / "company.db", dir / "missing.so", error));
    EXPECT_NE(error.find("missing.so"), std::string::npos) << error;
    EXPECT_FALSE(createDemoDatabase(dir / "no/such/folder/company.db", kExtension, error));
    EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
    EXPECT_FALSE(createDemoDatabase(dir / "a;b.db", kExtension, error));
    EXPECT_TRUE(filesIn(dir.path()).empty());
}

// An existing file at the name is replaced. Afterwards the folder holds only company.db, with no
// working file beside it, and the new file opens with the extension and carries the demo company
// name.
TEST(DemoDatabase, ReplacesAnExistingFileOnlyWhenComplete) {
    TempDir dir;
    test::writeFile(dir / "company.db", "an older file");
    std::string error;
    ASSERT_TRUE(createDemoDatabase(dir / "company.db", kExtension, error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"company.db"});

    DbConnection db;
    ASSERT_TRUE(db.open(sqliteConnectionString(dir / "company.db", kExtension)));
    ResultSet name = db.query("select [项目值] from system_info where [项目]='企业名称'");
    EXPECT_EQ(name.readField(1), "华东精密机械有限公司");
}

// Counts the create table statements of the schema script and expects the database to hold exactly
// that many tables. sqlite_sequence is left out because SQLite makes it itself for autoincrement
// columns. The account table must start empty.
TEST(CompanySchema, CreatesEveryTableOfTheSchemaEmpty) {
    TempDir dir;
    DbConnection db;
    ASSERT_TRUE(db.open(sqliteConnectionString(dir / "company.db", kExtension)));
    std::string error;
    ASSERT_TRUE(createCompanySchema(db, error)) << error;
    size_t tables = 0;
    for (const std::string& statement : splitSqlScript(kDemoSchemaSql))
        if (statement.rfind("create table ", 0) == 0) ++tables;
    EXPECT_GT(tables, 30u);
    ResultSet count = db.query(
        "select count(*) from sqlite_master where type='table' and name <> "
        "'sqlite_sequence'");
    EXPECT_EQ(count.readField(1), std::to_string(tables));
    ResultSet accounts = db.query("select count(*) from system_password");
    EXPECT_EQ(accounts.readField(1), "0");

    // A second time the tables exist: the failure names the script and the statement.
    EXPECT_FALSE(createCompanySchema(db, error));
    // A second run on the same database fails at the first table that already exists, and the
    // error names both the script and that statement.
    EXPECT_NE(error.find("demo script 'schema' failed"), std::string::npos) << error;
    EXPECT_NE(error.find("create table system_info"), std::string::npos) << error;
}

// Each picture must begin with the eight-byte PNG signature and decode through Qt to its stated
// width and height.
TEST(DemoPictures, ArePngFilesOfTheirSizes) {
    const struct {
        std::string png;
        QSize size;
    } pictures[] = {{demoLogoPng(), QSize(50, 50)},
                    {demoHomePicturePng(), QSize(522, 178)},
                    {demoBusinessPanelPng(), QSize(216, 390)}};
    for (const auto& picture : pictures) {
        // ASSERT stops at the first picture without the signature, before trying to decode it.
        ASSERT_EQ(picture.png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(picture.png.data()),
                                              static_cast<int>(picture.png.size()), "PNG");
        EXPECT_EQ(image.size(), picture.size);
    }
}

}  // namespace
