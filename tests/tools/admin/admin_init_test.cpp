// `atrium-admin init`: an installation on a new company database for real use, on the embedded
// SQLite database (the servers are in tests/servers).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <numeric>
#include <set>

#include "accounts.h"
#include "db/db_connection.h"
#include "demo/schema_names.h"
#include "support/demo_installation.h"

using namespace atrium;
using atrium::test::DemoInstallation;
using atrium::test::ProcessResult;
using atrium::test::TempDir;

namespace {

namespace fs = std::filesystem;

const char kAdminPassword[] = "Erste Anmeldung 1!";

ProcessResult init(const fs::path& dir, const std::string& typed,
                   std::vector<std::string> options = {}) {
    std::vector<std::string> args = {"init", dir.string()};
    args.insert(args.end(), options.begin(), options.end());
    return test::runProcess(test::stagedProgram("atrium-admin"), args, {}, typed);
}

}  // namespace

TEST(AdminInit, MakesTheSchemaTheSystemRowsAndTheAdministratorAndNoDemoRows) {
    DemoInstallation made(
        DemoInstallation::Init{{"--company", "东方动力有限公司"}, kAdminPassword});
    // Every table of the schema, and no other.
    std::set<std::string> tables;
    for (const std::string& table : demo::companyTableNames()) tables.insert(table + "\n");
    EXPECT_EQ(made.sql("select name from sqlite_master where type='table' and name not like "
                       "'sqlite_%' order by name"),
              std::accumulate(tables.begin(), tables.end(), std::string()));
    struct Case {
        const char* query;
        const char* rows;
    } cases[] = {
        {"select count(*) from system_soft", "0\n"},
        {"select count(*) from system_kavelno", "0\n"},
        {"select count(*) from system_button_work", "0\n"},
        {"select count(*) from list_tx", "0\n"},
        {"select count(*) from data_kehu", "0\n"},
        {"select count(*) from doc_xsdd", "0\n"},
        {"select [对象名称],[数据表],[状态] from system_dx", "联系人\tdata_lianxiren\tY\n"},
        {"select [表单名称],[库],[显示状态] from setup_biaodan", "事务\tlist_js\tY\n"},
        {"select [项目值] from system_info where [项目]='企业名称'", "东方动力有限公司\n"},
        {"select [项目值] from system_info where [项目]='提醒刷新周期'", "5\n"},
        {"select [登陆名],[角色策略],[帐号状态] from system_password", "manager\t管理员\t正常\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(made.sql(c.query), c.rows) << c.query;
    // Every index of the schema.
    // Every index the shell's statements want, on the schema's tables and on those the rows
    // name (the form 事务's list_js).
    ProcessResult tune =
        test::runProcess(test::stagedProgram("atrium-admin"), {"tune", made.dir().string()});
    EXPECT_EQ(tune.out, "every index is there; nothing added\n") << tune.err;
    // The password is stored only as a salted hash, one the login accepts.
    const std::string hash = made.sql("select [密码散列] from system_password");
    ASSERT_GT(hash.size(), 1u);
    EXPECT_EQ(hash.find(kAdminPassword), std::string::npos);
    EXPECT_TRUE(passwordMatches(hash.substr(0, hash.size() - 1), kAdminPassword));
    EXPECT_FALSE(passwordMatches(hash.substr(0, hash.size() - 1), "atrium"));
    for (const char* file : {"lib/systeminfo.dat", "lib/userinfo.dat", "lib/images.dat",
                             "lib/Connect.dat", "lib/errorlog.dat", "libatrium_now.so"})
        EXPECT_TRUE(fs::exists(made / file)) << file;
}

// What init refuses, and that a refusal leaves what was there as it was.
TEST(AdminInit, RefusesAnInstallationADatabaseWithTablesAndAnEmptyPassword) {
    TempDir temp;
    const fs::path dir = temp / "company";
    ASSERT_EQ(init(dir, std::string(kAdminPassword) + "\n").exitCode, 0);
    ASSERT_EQ(test::runProcess(test::stagedProgram("atrium-admin"),
                               {"user", "add", dir.string(), "lina", "--role", "仓库管理员"})
                  .exitCode,
              0);

    // A database file with tables, in a folder that is no installation (yet).
    const fs::path bare = temp / "bare";
    fs::create_directories(bare / "data");
    fs::copy_file(dir / "data/company.db", bare / "data/company.db");

    struct Case {
        fs::path dir;
        std::string typed;
        const char* error;
    } cases[] = {
        {dir, "other\n", "already holds an installation (use --force to replace it)"},
        {bare, "other\n", "tables (use --force to replace them)"},
        {temp / "empty-password", "\n", "the administrator's password is empty"},
        {temp / "no-password", "", "no password on standard input"},
    };
    for (const Case& c : cases) {
        ProcessResult r = init(c.dir, c.typed);
        EXPECT_EQ(r.exitCode, 1) << c.dir;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        if (c.dir != dir) {
            EXPECT_FALSE(fs::exists(c.dir / "lib")) << c.dir;
        }
    }
    ProcessResult list =
        test::runProcess(test::stagedProgram("atrium-admin"), {"user", "list", dir.string()});
    EXPECT_NE(list.out.find("lina"), std::string::npos) << list.out;

    // --force makes the database new: the added account is gone, the new password holds.
    ProcessResult forced = init(dir, "second password\n", {"--force"});
    ASSERT_EQ(forced.exitCode, 0) << forced.err;
    list = test::runProcess(test::stagedProgram("atrium-admin"), {"user", "list", dir.string()});
    EXPECT_EQ(list.out.find("lina"), std::string::npos) << list.out;
    ProcessResult hash =
        test::runProcess(test::stagedProgram("atrium-admin"),
                         {"sql", dir.string(), "select [密码散列] from system_password"});
    ASSERT_GT(hash.out.size(), 1u);
    EXPECT_TRUE(passwordMatches(hash.out.substr(0, hash.out.size() - 1), "second password"));
}

// An installation whose atrium.ini names another administrator account gets that account.
TEST(AdminInit, TheAdministratorIsTheAccountAtriumIniNames) {
    TempDir temp;
    const fs::path dir = temp / "company";
    fs::create_directories(dir);
    test::writeFile(dir / "atrium.ini", "[settings]\r\nAdminAccount=boss\r\n");
    ProcessResult made = init(dir, "boss pw\n");
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_NE(made.out.find("administrator: boss"), std::string::npos) << made.out;
    ProcessResult rows =
        test::runProcess(test::stagedProgram("atrium-admin"),
                         {"sql", dir.string(), "select [登陆名],[角色策略] from system_password"});
    EXPECT_EQ(rows.out, "boss\t管理员\n");
    ProcessResult removed = test::runProcess(test::stagedProgram("atrium-admin"),
                                             {"user", "remove", dir.string(), "boss"});
    EXPECT_EQ(removed.exitCode, 1);
    EXPECT_NE(removed.err.find("boss is the built-in administrator"), std::string::npos)
        << removed.err;
}

// An embedded database that holds anything is no empty one: a single table of another program,
// a file that is no database, a FIFO. Each is refused without --force and left as it was.
TEST(AdminInit, RefusesAnEmbeddedDatabaseThatHoldsOneUnrelatedTableOrIsNoDatabase) {
    TempDir temp;
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* error;
    } cases[] = {
        {"one unrelated table",
         [](const fs::path& file) {
             DbConnection db;
             ASSERT_TRUE(db.open("DRIVER={SQLite3};Database=" + file.string() + ";"));
             ASSERT_TRUE(db.execute("create table notes (line text)"));
             ASSERT_TRUE(db.execute("insert into notes values ('kept')"));
         },
         "already holds 1 tables (use --force to replace them)"},
        {"zeros", [](const fs::path& file) { test::writeFile(file, std::string(4096, '\0')); },
         "is no database whose tables can be counted"},
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "is a FIFO, not a regular file"},
    };
    for (const Case& c : cases) {
        const fs::path dir = temp / c.what;
        fs::create_directories(dir / "data");
        const fs::path file = dir / "data/company.db";
        c.make(file);
        const fs::file_time_type before = fs::last_write_time(file);
        ProcessResult r = init(dir, "pw\n");
        EXPECT_EQ(r.exitCode, 1) << c.what << r.out;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.what << ": " << r.err;
        EXPECT_FALSE(fs::exists(dir / "lib")) << c.what;
        EXPECT_EQ(fs::last_write_time(file), before) << c.what;
    }
    DbConnection db;
    ASSERT_TRUE(db.open("DRIVER={SQLite3};Database=" +
                        (temp / "one unrelated table/data/company.db").string() + ";"));
    EXPECT_EQ(db.query("select line from notes").readField(1), "kept");
}
