// The administration command line, run as the real program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "company/connection_settings.h"
#include "config/refused_link.h"
#include "config/settings.h"
#include "db/cipher/hex_rc4.h"
#include "db/db_connection.h"
#include "db/sqlite_connection.h"
#include "platform/sealed_file.h"
#include "support/demo_installation.h"
#include "support/run_process.h"
#include "support/silent_server.h"
#include "support/temp_dir.h"
#include "support/test_database.h"

using namespace atrium;
using atrium::test::ProcessResult;
using atrium::test::TempDir;

namespace {
// Runs the staged atrium-admin binary and returns its exit code, standard output and standard
// error.
ProcessResult admin(const std::vector<std::string>& args) {
    return test::runProcess(test::stagedProgram("atrium-admin"), args);
}
}  // namespace

// Compares the full standard output: encryption prints upper-case hex bytes each followed by a
// comma, while decryption accepts lower case and commas anywhere or nowhere.
TEST(AdminCli, EncryptAndDecryptFollowTheCipherByteForByte) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"encrypt", "--key", "k", "A"}, "FC,\n"},
        {{"encrypt", "--key", "key", "abc"}, "B8,1A,21,\n"},
        {{"encrypt", "localhost"}, "86,EB,0A,F5,BB,28,A8,A3,A5,\n"},  // the storage key
        {{"encrypt", "数据库"}, "20,79,D7,49,68,A2,\n"},              // GBK bytes
        {{"encrypt", "--key", "k", ""}, "\n"},
        {{"decrypt", "--key", "k", "FC,"}, "A\n"},
        {{"decrypt", "--key", "k", "fc"}, "A\n"},              // lower case, no comma
        {{"decrypt", "--key", "k", ",F,C"}, "A\n"},            // commas anywhere
        {{"decrypt", "--key", "k", "FC,C"}, "A\x78\n"},        // odd length: last digit alone
        {{"decrypt", "--key", "k", "FC,74,6F,"}, "A\n"},       // a zero byte ends the text
        {{"decrypt", "--key", "k", "FG,"}, "\xEF\xBF\xBD\n"},  // 0x0F ^ 0xBD: no GBK character
        {{"decrypt", "20,79,D7,49,68,A2,"}, "数据库\n"},
    };
    // Every case, the odd inputs included, must exit 0; the last argument names a failing case.
    for (const auto& c : cases) {
        ProcessResult r = admin(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args.back() << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.back();
    }
}

// Writes four values (text, the bytes of a file named after @, bytes given in hex, an empty text)
// and reads them back, where bytes show as length and SHA-256 instead of content.
TEST(AdminCli, RecordWriteAndRead) {
    TempDir dir;
    // The length argument keeps the two zero bytes that would otherwise end the literal.
    test::writeFile(dir / "logo.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    const std::string file = (dir / "r.dat").string();
    ProcessResult w = admin({"record", "write", file, "text:企业",
                             "bytes:@" + (dir / "logo.png").string(), "bytes:00ff", "text:"});
    ASSERT_EQ(w.exitCode, 0) << w.err;

    ProcessResult r = admin({"record", "read", file});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "text:企业\n"
              "bytes:10 sha256:3d5ccb0cef4d3fd8b2474faf2038fbbb654c5c4e992aef8df4a48e8a3372d362\n"
              "bytes:2 sha256:06eb7d6a69ee19e5fbdf749018d3d2abfa04bcbd1365db312eb86dc7169389b8\n"
              "text:\n")
        << r.out;
    // Reading the file directly with the default record password shows that bytes:00ff stored two
    // raw bytes, the zero included, not the hex text.
    auto values = readSealedFile(file, defaultSettings().recordPassword).values;
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[2].data, std::string("\x00\xff", 2));

    // A wrong password and a missing file both exit 1 but with different messages, and the wrong
    // password prints nothing.
    ProcessResult wrong = admin({"record", "read", "--password", "nope", file});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_NE(wrong.err.find("cannot be read"), std::string::npos);
    EXPECT_EQ(wrong.out, "");
    ProcessResult missing = admin({"record", "read", (dir / "none.dat").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot be opened"), std::string::npos);

    // --password works as a separate argument and in the = form, and the new write leaves a file
    // holding only its one value.
    ASSERT_EQ(admin({"record", "write", "--password", "p2", file, "text:x"}).exitCode, 0);
    EXPECT_EQ(admin({"record", "read", "--password=p2", file}).out, "text:x\n");
}

TEST(AdminCli, ConnectWritesCipheredSettingsAndShowMasksThePassword) {
    TempDir dir;
    ProcessResult c =
        admin({"connect", dir.path().string(), "--kind", "7", "--server", "db.local", "--database",
               "erp", "--user", "sa", "--password", "s3cret!", "--port", "5432"});
    ASSERT_EQ(c.exitCode, 0) << c.err;

    // The first ciphered slot stays empty, and the server name is ciphered exactly as
    // hexRc4Encrypt does with the default storage key.
    ConnectionFileRead file = readConnectionFile(dir.path());
    ASSERT_EQ(file.status, SealedFileStatus::Ok);
    EXPECT_EQ(file.ciphered[0], "");
    EXPECT_EQ(file.ciphered[1], hexRc4Encrypt("db.local", defaultSettings().storageKey));
    ConnectionSettings s = decipherConnectionSettings(dir.path(), file.ciphered);
    EXPECT_EQ(s.password, "s3cret!");
    EXPECT_EQ(s.kindText, "7");

    // show still prints what it read (the server, kind 7 as PostgreSQL, the missing-record error
    // code and the name conmain) but neither the password nor the record password.
    ProcessResult show = admin({"show", dir.path().string()});
    EXPECT_EQ(show.exitCode, 1);  // the other records are missing
    EXPECT_NE(show.out.find("db.local"), std::string::npos);
    EXPECT_NE(show.out.find("PostgreSQL"), std::string::npos);
    EXPECT_NE(show.out.find("错误代码：SYSTEMO"), std::string::npos);
    EXPECT_NE(show.out.find("conmain"), std::string::npos);
    EXPECT_EQ(show.out.find("s3cret"), std::string::npos);
    EXPECT_EQ(show.out.find(defaultSettings().recordPassword), std::string::npos);
}

// A member of the installation's group put a link to a file only root may write in place of
// the connection settings: connect run as root names the link and leaves that file as it is.
TEST(AdminCli, ConnectRefusesALinkPlantedInTheSharedFolder) {
    // owners holds a file of mode 0640; the shared lib folder gets setgid and group write (02770),
    // and lib/Connect.dat is a symlink to that file.
    TempDir dir, owners;
    test::writeFile(owners / "shadow", "root only\n");
    ASSERT_EQ(::chmod((owners / "shadow").c_str(), 0640), 0);
    std::filesystem::create_directory(dir / "lib");
    ASSERT_EQ(::chmod((dir / "lib").c_str(), 02770), 0);
    const auto link = dir / "lib/Connect.dat";
    std::filesystem::create_symlink(owners / "shadow", link);

    // connect must refuse the link instead of writing through it, naming it with refusedLinkText.
    ProcessResult r = admin({"connect", dir.path().string(), "--kind", "7", "--server", "db"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(refusedLinkText(link)), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    // The target's unchanged content and mode, and the link still being a link, show that nothing
    // was written through it or put in its place.
    EXPECT_EQ(test::readFile(owners / "shadow"), "root only\n");
    struct stat st {};
    ASSERT_EQ(::stat((owners / "shadow").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// Each call here, whether an unknown command, a missing operand, an unknown option or a bad value,
// must exit 2 with the usage text on standard error and nothing on standard output.
TEST(AdminCli, BadArgumentsExitWithTwoAndUsage) {
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"frobnicate"},
        {"encrypt"},
        {"encrypt", "--key"},
        {"encrypt", "--key", "", "x"},
        {"record", "write", "/tmp/x.dat"},
        {"record", "write", "/tmp/x.dat", "number:5"},
        {"record", "write", "/tmp/x.dat", "bytes:abc"},
        {"record", "erase", "/tmp/x.dat"},
        {"connect", "/tmp/nowhere"},
        {"connect", "/tmp/nowhere", "--kind", "8"},
        {"show"},
        {"show", "/tmp", "--verbose", "1"},
        {"init"},
        {"init", "/tmp/nowhere", "--kind", "5"},
        {"init", "/tmp/nowhere", "--server", "db.local"},
        {"init", "/tmp/nowhere", "/tmp/elsewhere"},
        {"user"},
        {"user", "rename", "/tmp/nowhere", "a"},
        {"user", "list"},
        {"user", "add", "/tmp/nowhere", "lina"},
        {"user", "add", "/tmp/nowhere", " lina", "--role", "销售员"},
        {"user", "lock", "/tmp/nowhere"},
        {"user", "role", "/tmp/nowhere", "lina"},
        {"user", "list", "/tmp/nowhere", "--role", "销售员"},
        {"log"},
        {"log", "/tmp/nowhere", "--since", "yesterday"},
        {"doctor"},
        {"doctor", "/tmp/nowhere", "--fix", "1"},
    };
    for (const auto& args : bad) {
        ProcessResult r = admin(args);
        EXPECT_EQ(r.exitCode, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(r.err.find("usage: atrium-admin"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
}

// Kinds 0 to 7 are read after leading spaces and with a zero fraction; empty, out-of-range,
// negative, fractional and non-numeric text all give 0.
TEST(DatabaseKind, ReadsWholeNumbersZeroToSeven) {
    struct Case {
        const char* text;
        int kind;
    } cases[] = {{"1", 1}, {"7", 7},  {"0", 0},   {"", 0},    {"9", 0},
                 {"x", 0}, {"-1", 0}, {"2.5", 0}, {"4.0", 4}, {" 5", 5}};
    for (const auto& c : cases) EXPECT_EQ(databaseKind(c.text), c.kind) << c.text;
}

TEST(AdminCli, CheckOpensAsTheShellDoesAndStoresTheString) {
    TempDir dir;
    // The connection string for a SQLite file is stored as the kind 4 database setting, so check
    // opens the same string an installation would.
    const std::string cs = installedSqliteConnectionString(dir / "x.db", test::nowExtensionPath());
    ASSERT_EQ(admin({"connect", dir.path().string(), "--kind", "4", "--database", cs}).exitCode, 0);
    // An empty file opens as an empty database, but it is no company database.
    test::writeFile(dir / "x.db", "");
    ProcessResult emptyFile = admin({"check", dir.path().string()});
    EXPECT_EQ(emptyFile.exitCode, 1);
    EXPECT_EQ(emptyFile.out, "");
    EXPECT_NE(emptyFile.err.find("opened the database, but it has no company tables"),
              std::string::npos)
        << emptyFile.err;
    {
        // The block destroys db before check runs, so the test holds no connection while the
        // program opens the file.
        DbConnection db;
        ASSERT_TRUE(db.open(cs)) << db.lastError();
        test::createCompanySchema(db);
    }
    ProcessResult ok = admin({"check", dir.path().string()});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    // On success check prints the string it connected with and stores it as the last connection
    // string in the settings file.
    EXPECT_EQ(ok.out, "connected: " + cs + "\n");
    EXPECT_EQ(decipherConnectionSettings(dir.path(), readConnectionFile(dir.path()).ciphered)
                  .lastConnectionString,
              cs);

    // Kind 0 with no server fails at connecting: the message must carry the connection failure
    // text and the name main, but not the password, a timeout or a missing driver.
    ASSERT_EQ(
        admin({"connect", dir.path().string(), "--kind", "0", "--password", "secret"}).exitCode, 0);
    ProcessResult refused = admin({"check", dir.path().string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("连接数据库服务器失败，请与管理员联系！main"), std::string::npos);
    EXPECT_EQ(refused.err.find("secret"), std::string::npos);
    EXPECT_EQ(refused.err.find("did not answer"), std::string::npos) << refused.err;
    // Kind 0's driver name is registered for the MariaDB connector; SQL Server's is not here.
    EXPECT_EQ(refused.err.find("is not registered"), std::string::npos) << refused.err;
    // Kind 1 fails earlier than kind 0, at finding its driver, and says so.
    ASSERT_EQ(admin({"connect", dir.path().string(), "--kind", "1"}).exitCode, 0);
    ProcessResult noDriver = admin({"check", dir.path().string()});
    EXPECT_EQ(noDriver.exitCode, 1);
    EXPECT_NE(noDriver.err.find("ODBC driver \"SQL Server\" is not registered"), std::string::npos)
        << noDriver.err;

    // A folder with no connection settings gives error code CONNO.
    TempDir empty;
    ProcessResult missing = admin({"check", empty.path().string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("错误代码：CONNO"), std::string::npos);
}

// A server that accepts the connection and never answers: check ends once connecting has
// waited its time, which holds for all of a kind's connection strings together (kind 7's second
// driver name does not wait again), and says what happened.
TEST(AdminCli, CheckTellsAServerThatDoesNotAnswer) {
    // Each kind gets a fresh silent listener; the run limit of 40 exceeds the 10 s the message
    // names, so only accepted() equal to 1 shows that no second connection was tried.
    for (const char* kind : {"7", "0"}) {
        test::SilentServer server;
        TempDir dir;
        ASSERT_EQ(admin({"connect", dir.path().string(), "--kind", kind, "--server", "127.0.0.1",
                         "--port", std::to_string(server.port()), "--database", "atrium", "--user",
                         "atrium", "--password", "secret"})
                      .exitCode,
                  0);
        ProcessResult r = test::runProcess(test::stagedProgram("atrium-admin"),
                                           {"check", dir.path().string()}, {}, {}, 40);
        EXPECT_EQ(r.exitCode, 1) << kind << r.err;
        EXPECT_NE(r.err.find("the database server did not answer within 10 s"), std::string::npos)
            << kind << r.err;
        EXPECT_EQ(server.accepted(), 1) << kind;
    }
}

// The installation's database is never created by opening it, and another program's lock is
// waited for only a few seconds.
TEST(AdminCli, AMissingDatabaseStaysMissingAndALockedOneFails) {
    // The demo installation keeps its SQLite database at data/company.db.
    test::DemoInstallation demo;
    const auto database = demo / "data/company.db";
    {
        // python3's sqlite3 module holds an exclusive lock, as another program would.
        test::BackgroundProcess holder(
            "/usr/bin/python3",
            {"-c", "import sqlite3,time\nc=sqlite3.connect('" + database.string() +
                       "',isolation_level=None)\nc.execute('begin exclusive')\n"
                       "open('" +
                       (demo / "locked").string() + "','w').close()\ntime.sleep(120)"});
        // Waits up to 200 times 50 ms, 10 s in all, for the marker file, which the helper writes
        // only after taking the exclusive lock.
        for (int i = 0; i < 200 && !std::filesystem::exists(demo / "locked"); ++i) usleep(50000);
        ASSERT_TRUE(std::filesystem::exists(demo / "locked"));
        // sql must fail saying locked rather than wait on the lock; the run limit of 60 ends it if
        // it hangs.
        ProcessResult locked = test::runProcess(
            test::stagedProgram("atrium-admin"),
            {"sql", demo.dir().string(), "select count(*) from system_info"}, {}, {}, 60);
        EXPECT_EQ(locked.exitCode, 1) << locked.err;
        EXPECT_NE(locked.err.find("locked"), std::string::npos) << locked.err;
    }
    // SQLite would create a missing file on opening it, so check must fail with the connection
    // error and leave the file absent.
    std::filesystem::remove(database);
    ProcessResult missing = admin({"check", demo.dir().string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("连接数据库服务器失败"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(database));
}
