// What the commands do when a file of the installation is no file they can read: a FIFO or a
// device where the company database or the error log belongs is refused at once, and a
// database file that is empty or no database at all is named as what it is, never as fine.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "support/demo_installation.h"
#include "support/run_process.h"

using namespace atrium;
using atrium::test::DemoInstallation;
using atrium::test::ProcessResult;

namespace {

namespace fs = std::filesystem;

ProcessResult admin(const std::vector<std::string>& args, const std::string& input = {}) {
    // A command that waits on the FIFO is ended after this long: exit code -1.
    return test::runProcess(test::stagedProgram("atrium-admin"), args, {}, input, 20);
}

void replaceWithFifo(const fs::path& file) {
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
}

}  // namespace

TEST(AdminDamagedFiles, AFifoOrADeviceAsTheCompanyDatabaseIsRefusedByEveryCommand) {
    DemoInstallation made(DemoInstallation::Init{});
    const std::string dir = made.dir().string();
    const fs::path database = made / "data/company.db";
    struct Stand {
        const char* kind;
        std::function<void()> make;
    } stands[] = {
        {"a FIFO", [&] { replaceWithFifo(database); }},
        {"a character device",
         [&] {
             fs::remove(database);
             fs::create_symlink("/dev/zero", database);
         }},
        {"a folder",
         [&] {
             fs::remove(database);
             fs::create_directory(database);
         }},
    };
    for (const Stand& stand : stands) {
        stand.make();
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {"check", dir},
                 {"tune", dir},
                 {"sql", dir, "select count(*) from system_password"},
                 {"user", "list", dir},
                 {"user", "lock", dir, "manager"},
                 {"passwd", dir, "manager", "new password"},
             }) {
            ProcessResult r = admin(args);
            EXPECT_EQ(r.exitCode, 1) << stand.kind << ": " << args[0] << r.err;
            EXPECT_NE(r.err.find(database.string() + " is " + stand.kind + ", not a regular file"),
                      std::string::npos)
                << stand.kind << ": " << args[0] << "\n"
                << r.err;
            EXPECT_EQ(r.out, "") << args[0];
        }
        fs::remove(database);
    }
}

TEST(AdminDamagedFiles, AFifoAsAnInstallationFileIsRefusedByLogAndShow) {
    DemoInstallation made(DemoInstallation::Init{});
    const std::string dir = made.dir().string();
    for (const auto& [file, command] : std::vector<std::pair<std::string, std::string>>{
             {"lib/errorlog.dat", "log"}, {"lib/userinfo.dat", "show"}, {"sysset.ini", "show"}}) {
        replaceWithFifo(made / file);
        ProcessResult r = admin({command, dir});
        EXPECT_EQ(r.exitCode, 1) << file;
        EXPECT_NE(r.err.find(file + " is a FIFO, not a regular file"), std::string::npos) << r.err;
        fs::remove(made / file);
    }
}

// SQLite opens an empty file as an empty database and a file of zeros fails at the first
// statement: neither holds the company's tables, and neither is "fine".
TEST(AdminDamagedFiles, AnEmptyOrZeroedDatabaseFileIsNamedAsNoCompanyDatabase) {
    DemoInstallation made(DemoInstallation::Init{});
    const std::string dir = made.dir().string();
    for (const std::string& content : {std::string(), std::string(8192, '\0')}) {
        test::writeFile(made / "data/company.db", content);
        ProcessResult tune = admin({"tune", dir});
        EXPECT_EQ(tune.exitCode, 1) << content.size() << tune.out;
        EXPECT_NE(tune.err.find("the company database has no company tables"), std::string::npos)
            << tune.err;
        EXPECT_EQ(tune.out, "");
        ProcessResult check = admin({"check", dir});
        EXPECT_EQ(check.exitCode, 1) << content.size() << check.out;
        EXPECT_NE(check.err.find("opened the database, but it has no company tables"),
                  std::string::npos)
            << check.err;
        EXPECT_EQ(check.out, "");
    }
    // Tables missing from a database that has the others are each named.
    fs::remove(made / "data/company.db");
    DemoInstallation whole(DemoInstallation::Init{});
    ASSERT_EQ(whole.sql("drop table list_tx_js"), "ok\n");
    ProcessResult tune = admin({"tune", whole.dir().string()});
    EXPECT_EQ(tune.exitCode, 1);
    EXPECT_NE(tune.err.find("the company table list_tx_js is missing"), std::string::npos)
        << tune.err;
}
