/*
 * Tests how connection strings are built for each database kind, and how a connection is opened
 * from the installation's sealed settings file. Fixed settings and a helper that turns a missing
 * result into a visible marker let the expected strings be written as literals. Because only one
 * PostgreSQL driver name is registered, kind 7's first form is refused and its second one opens a
 * local file. This lets the tests check the fallback from one form to the next and which string
 * gets stored. Further tests cover value bracing, file-based kinds, the codes of fatal ends, and
 * the TLS and per-person keywords.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "company/open_connection.h"
#include "config/settings.h"
#include "db/cipher/hex_rc4.h"
#include "db/db_connection.h"
#include "db/sqlite_connection.h"
#include "support/fatal_run.h"
#include "support/odbc_setup.h"
#include "support/test_database.h"

using namespace atrium;
using atrium::test::TempDir;

namespace {

// Only the kind and the database vary; the other fields are fixed. Port 3306 appears even in the
// strings of kinds other than 0.
ConnectionSettings settings(const std::string& kind, const std::string& database = "erp") {
    ConnectionSettings s;
    s.server = "db.local";
    s.database = database;
    s.user = "sa";
    s.password = "pw";
    s.port = "3306";
    s.kindText = kind;
    return s;
}

std::vector<std::string> formsOf(const ConnectionSettings& s,
                                 const std::filesystem::path& dir = "/nowhere") {
    return connectionStringsFor(s, dir).value_or(std::vector<std::string>{"<none>"});
}

// Kind 0's form. It is also the expected result for every unrecognised kind text checked below.
const std::string kMySql =
    "DRIVER={MySQL ODBC 3.51 Driver};SERVER=db.local;DATABASE=erp;UID=sa;PWD=pw;PORT=3306;";

// The drivers of this program: SQLite3, also under the Unicode PostgreSQL name (standing in for a
// server) but not under the ANSI one.
[[maybe_unused]] ::testing::Environment* const privateDrivers =
    ::testing::AddGlobalTestEnvironment(test::odbcSetupOfTheProgram({"PostgreSQL Unicode"}));

}  // namespace

TEST(ConnectionStrings, EveryKindHasItsForms) {
    EXPECT_EQ(formsOf(settings("0")), std::vector<std::string>{kMySql});
    for (const char* odd : {"", "9", "x", "-1", "1.5"})
        EXPECT_EQ(formsOf(settings(odd)), std::vector<std::string>{kMySql});
    EXPECT_EQ(formsOf(settings("1")),
              std::vector<std::string>{
                  "DRIVER={SQL Server};SERVER=db.local;DATABASE=erp;UID=sa;PWD=pw;PORT=3306;"});
    EXPECT_EQ(
        formsOf(settings("2")),
        std::vector<std::string>{"DRIVER={Microsoft ODBC for "
                                 "Oracle};SERVER=db.local;DATABASE=erp;UID=sa;PWD=pw;PORT=3306;"});
    // Kind 3 writes HOSTNAME and PROTOCOL=TCPIP in place of SERVER.
    EXPECT_EQ(formsOf(settings("3")),
              std::vector<std::string>{
                  "DRIVER={IBM DB2 ODBC "
                  "DRIVER};HOSTNAME=db.local;DATABASE=erp;PROTOCOL=TCPIP;UID=sa;PWD=pw;"
                  "PORT=3306;"});
    // For kind 4 the database field is taken as the whole connection string.
    EXPECT_EQ(formsOf(settings("4", "DSN=anything;whatever")),
              std::vector<std::string>{"DSN=anything;whatever"});
    // The ANSI form comes first and the Unicode form second. That order is what lets the later
    // test reach the Unicode form after the ANSI one is refused.
    EXPECT_EQ(
        formsOf(settings("7")),
        (std::vector<std::string>{
            "DRIVER={PostgreSQL ANSI};DATABASE=erp;SERVER=db.local;PORT=3306;UID=sa;PWD=pw;",
            "DRIVER={PostgreSQL Unicode};DATABASE=erp;SERVER=db.local;PORT=3306;UID=sa;PWD=pw;"}));
}

TEST(ConnectionStrings, ValuesThatWouldAddKeywordsAreBraced) {
    // Unbraced, the ";DATABASE=other" would add a second keyword. Bracing wraps the value and
    // doubles each "}": "p;w}" becomes "{p;w}}}". A leading "{" triggers bracing without being
    // doubled: "{sa" becomes "{{sa}".
    ConnectionSettings s = settings("7", "erp;DATABASE=other");
    s.password = "p;w}";
    s.user = "{sa";
    EXPECT_EQ(formsOf(s).front(),
              "DRIVER={PostgreSQL ANSI};DATABASE={erp;DATABASE=other};SERVER=db.local;PORT=3306;"
              "UID={{sa};PWD={p;w}}};");
    // Kind 4's value is the whole string and stays as it is.
    EXPECT_EQ(formsOf(settings("4", "DRIVER={x};A=b;")),
              std::vector<std::string>{"DRIVER={x};A=b;"});
    // A space or "=" alone does not cause bracing, while a lone "}" becomes "{}}}".
    EXPECT_EQ(connectionStringValue(""), "");
    EXPECT_EQ(connectionStringValue("plain pw=1"), "plain pw=1");
    EXPECT_EQ(connectionStringValue("}"), "{}}}");
}

TEST(ConnectionStrings, FileKindsResolveTheFileFirst) {
    TempDir dir;
    test::writeFile(dir / "data/erp.mdb", "x");
    test::writeFile(dir / "tables/goods.dbf", "x");
    // Only under the program's data folder.
    EXPECT_EQ(formsOf(settings("5", "erp.mdb"), dir.path()),
              std::vector<std::string>{"ODBC;DBQ=" + (dir / "data/erp.mdb").string() +
                                       ";Driver={Microsoft Access Driver (*.mdb)};Pwd=pw;"});
    // As given.
    const std::string dbf = (dir / "tables/goods.dbf").string(),
                      folder = (dir / "tables/").string();
    // Kind 6 keeps the path as given. The first two forms name its folder, with a trailing
    // separator, and the FoxPro form names the file itself.
    EXPECT_EQ(formsOf(settings("6", dbf), dir.path()),
              (std::vector<std::string>{
                  "ODBC;DBQ=" + folder + ";Driver={Microsoft dBASE Driver (*.dbf)};Pwd=pw;",
                  "ODBC;DefaultDir=" + folder + ";DRIVER=Driver do Microsoft dBase (*.dbf);Pwd=pw;",
                  "Driver={Microsoft Visual FoxPro Driver};SourceType=DBF;SourceDB=" + dbf +
                      ";Exclusive=No;Collate=Machine;NULL=NO;Pwd=pw;"}));
    // Nowhere: no form at all, so the driver is never called.
    EXPECT_EQ(connectionStringsFor(settings("5", "missing.mdb"), dir.path()), std::nullopt);
    // An empty database name has no file to resolve either.
    EXPECT_EQ(connectionStringsFor(settings("6", ""), dir.path()), std::nullopt);
    // A folder is no file, neither as given nor under the data folder.
    std::filesystem::create_directories(dir / "data/folder.mdb");
    for (const char* kind : {"5", "6"}) {
        // "tables" exists as a folder because goods.dbf was written into it, and data/folder.mdb
        // is a folder too; neither kind accepts either one.
        EXPECT_EQ(connectionStringsFor(settings(kind, (dir / "tables").string()), dir.path()),
                  std::nullopt);
        EXPECT_EQ(connectionStringsFor(settings(kind, "folder.mdb"), dir.path()), std::nullopt);
    }
}

TEST(OpenConnection, OpensAndStoresTheStringThatOpened) {
    TempDir dir;
    ConnectionSettings s =
        settings("4", sqliteConnectionString(dir / "company.db", test::nowExtensionPath()));
    ASSERT_TRUE(writeConnectionSettings(dir.path(), s));
    // A snapshot of the seven ciphered values, taken before the open.
    const auto before = readConnectionFile(dir.path()).ciphered;

    DbConnection db;
    ASSERT_TRUE(openConnection(db, dir.path()));
    EXPECT_TRUE(db.isOpen());
    const auto after = readConnectionFile(dir.path()).ciphered;
    ASSERT_EQ(after.size(), 7u);
    // Only the first value changes after the open: it holds the string that opened, enciphered
    // with the storage key. For kind 4 that string is the database field itself.
    EXPECT_EQ(hexRc4Decrypt(after[0], defaultSettings().storageKey), s.database);
    for (int i = 1; i < 7; ++i) EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(readConnectionSettings(dir.path()).lastConnectionString, s.database);
}

TEST(OpenConnection, TriesTheNextFormWhenADriverRefuses) {
    // Only the Unicode driver name exists here (standing in for a PostgreSQL server).
    TempDir dir;
    ConnectionSettings s = settings("7", (dir / "pg.db").string());
    // The ANSI driver name is not registered, so the first form fails and the Unicode form opens
    // the file. Blank fields are written as bare "SERVER=;" with no braces.
    s.server = s.port = s.user = s.password = "";
    ASSERT_TRUE(writeConnectionSettings(dir.path(), s));
    DbConnection db;
    ASSERT_TRUE(openConnection(db, dir.path()));
    EXPECT_EQ(readConnectionSettings(dir.path()).lastConnectionString,
              "DRIVER={PostgreSQL Unicode};DATABASE=" + (dir / "pg.db").string() +
                  ";SERVER=;PORT=;UID=;PWD=;");

    // Neither name: false, and nothing is stored.
    TempDir other;
    // Kind 0's driver name is not registered at all, so every form fails and the stored last
    // string stays empty.
    ConnectionSettings refused = settings("0");
    ASSERT_TRUE(writeConnectionSettings(other.path(), refused));
    DbConnection none;
    EXPECT_FALSE(openConnection(none, other.path()));
    EXPECT_EQ(readConnectionSettings(other.path()).lastConnectionString, "");
}

TEST(OpenConnection, UnusableSettingsFilesEndTheProgramWithTheirCodes) {
    TempDir dir;
    // With no settings file at all, opening, reading and storing each end the program with this
    // CONNO message line.
    const std::string conno = "0x40010\t错误\t文件系统错误，请关闭后运行！错误代码：CONNO\n";
    EXPECT_EQ(test::messagesOfFatalRun(dir / "messages.log",
                                       [&] {
                                           DbConnection db;
                                           openConnection(db, dir.path());
                                       }),
              conno);
    EXPECT_EQ(
        test::messagesOfFatalRun(dir / "messages.log", [&] { readConnectionSettings(dir.path()); }),
        conno);
    EXPECT_EQ(test::messagesOfFatalRun(dir / "messages.log",
                                       [&] { storeConnectionString(dir.path(), "x"); }),
              conno);

    // Six values only.
    std::filesystem::create_directories(dir / "lib");
    // Six sealed values, one short of the seven a shared-account file holds. The same file ends an
    // open with CONND but a plain read with CONNR.
    std::vector<SealedValue> six(
        6, SealedValue::text(hexRc4Encrypt("1", defaultSettings().storageKey)));
    ASSERT_TRUE(
        writeSealedFile(connectionSettingsPath(dir.path()), six, defaultSettings().recordPassword));
    EXPECT_EQ(test::messagesOfFatalRun(dir / "messages.log",
                                       [&] {
                                           DbConnection db;
                                           openConnection(db, dir.path());
                                       }),
              "0x40010\t错误\t文件系统错误，请关闭后运行！错误代码：CONND\n");
    EXPECT_EQ(
        test::messagesOfFatalRun(dir / "messages.log", [&] { readConnectionSettings(dir.path()); }),
        "0x40010\t错误\t文件系统错误，请关闭后运行！错误代码：CONNR\n");
}

// Encryption on the wire adds each server driver's keywords after the others; the other kinds
// have none to take, and a CA file's path can add no keyword of its own.
TEST(ConnectionStrings, TlsKeywordsFollowTheModeOnTheServerKinds) {
    const std::string pg =
        "DRIVER={PostgreSQL ANSI};DATABASE=erp;SERVER=db.local;PORT=3306;UID=sa;PWD=pw;";
    // The path holds a space, an apostrophe, ";", "}" and a backslash. For PostgreSQL it is
    // single-quoted inside pqopt, with the apostrophe escaped and the backslash doubled, and then
    // the whole value is braced with "}" doubled. MySQL's SSLCA is only braced.
    const std::string odd = "/etc/ca dir/it's;x}\\.pem";
    const struct {
        const char* kind;
        std::string options, expected;
    } cases[] = {
        {"7", "tls=require\n", pg + "SSLmode=require;"},
        {"7", "tls=verify-full\nca=/etc/atrium/ca.pem\n",
         pg + "SSLmode=verify-full;pqopt=sslrootcert='/etc/atrium/ca.pem';"},
        {"7", "tls=verify-full\nca=" + odd + "\n",
         pg + "SSLmode=verify-full;pqopt={sslrootcert='/etc/ca dir/it\\'s;x}}\\\\.pem'};"},
        {"7", "tls=off\nca=/etc/atrium/ca.pem\n", pg},
        {"7", "sign-in=shared\n", pg},
        {"0", "tls=require\n", kMySql + "FORCETLS=1;"},
        {"0", "tls=verify-full\nca=/etc/atrium/ca.pem\n",
         kMySql + "FORCETLS=1;SSLVERIFY=1;SSLCA=/etc/atrium/ca.pem;"},
        {"0", "tls=verify-full\nca=" + odd + "\n",
         kMySql + "FORCETLS=1;SSLVERIFY=1;SSLCA={/etc/ca dir/it's;x}}\\.pem};"},
        {"1", "tls=verify-full\nca=/etc/atrium/ca.pem\n",
         "DRIVER={SQL Server};SERVER=db.local;DATABASE=erp;UID=sa;PWD=pw;PORT=3306;"},
        {"4", "tls=require\n", "erp"},
    };
    // The cases also show which settings add nothing: tls=off despite a CA file, sign-in=shared,
    // and the non-server kinds 1 and 4 despite a TLS mode.
    for (const auto& c : cases) {
        ConnectionSettings s = settings(c.kind);
        s.options = c.options;
        EXPECT_EQ(formsOf(s).front(), c.expected) << c.kind << " " << c.options;
    }
    // Where every person signs in, the person's login and the keywords go together.
    ConnectionSettings person = settings("0");
    person.options = "sign-in=person\ntls=require\n";
    const SignIn zhang("zhangwei", "secret");
    // With person sign-in, UID becomes the database name, a dot and the account ("erp.zhangwei"),
    // and PWD becomes the person's password. FORCETLS=1 follows after PORT.
    EXPECT_EQ(connectionStringsFor(person, "/nowhere", &zhang).value().front(),
              "DRIVER={MySQL ODBC 3.51 Driver};SERVER=db.local;DATABASE=erp;UID=erp.zhangwei;"
              "PWD=secret;PORT=3306;FORCETLS=1;");
}
