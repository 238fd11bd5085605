// `atrium-admin doctor` on the driver name kind 0 connection strings give, with the drivers of a
// private odbcinst.ini (unixODBC reads it from the folder $ODBCSYSINI names): a kind 0
// installation without "MySQL ODBC 3.51 Driver" is told the command that registers it, and that
// command, run as printed, makes the check pass; other kinds do not need the name.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/demo_installation.h"
#include "support/doctor_lines.h"

using namespace atrium;
using atrium::test::DemoInstallation;
using atrium::test::ProcessResult;
using atrium::test::TempDir;

namespace {

namespace fs = std::filesystem;

constexpr char kSqlite[] = "[SQLite3]\nDriver=libsqlite3odbc.so\n";
constexpr char kMariaDb[] = "[MariaDB Unicode]\nDriver=libmaodbc.so\nThreading=0\n";
constexpr char kMySqlName[] = "[MySQL ODBC 3.51 Driver]\nDriver=libmaodbc.so\nThreading=0\n";

ProcessResult admin(const std::vector<std::string>& args, const fs::path& odbcSysIni) {
    return test::runProcess(test::stagedProgram("atrium-admin"), args,
                            {{"ODBCSYSINI", odbcSysIni.string()}});
}

// The installation of a kind: 4 the embedded database, 0 and 7 a server where none listens.
void connectTo(const DemoInstallation& made, const std::string& kind, const fs::path& ini) {
    if (kind == "4") return;
    ASSERT_EQ(admin({"connect", made.dir().string(), "--kind", kind, "--server", "127.0.0.1",
                     "--port", "1", "--database", "atrium", "--user", "atrium"},
                    ini)
                  .exitCode,
              0);
}

}  // namespace

TEST(AdminDoctorDriverName, AKindZeroInstallationIsToldTheCommandThatRegistersTheName) {
    const std::string command =
        "printf '[MySQL ODBC 3.51 Driver]\\nDriver=libmaodbc.so\\nThreading=0\\n' | odbcinst -i "
        "-d -r";
    struct Case {
        const char* kind;
        std::string drivers;  // the private odbcinst.ini
        std::string line;     // the check's line begins so
        std::string advice;   // and holds this
    } cases[] = {
        {"0", std::string(kSqlite) + kMariaDb,
         "error   MySQL driver name: \"MySQL ODBC 3.51 Driver\" is not registered, and kind 0 "
         "connections name it: register",
         command},
        {"0", kSqlite, "error   MySQL driver name: \"MySQL ODBC 3.51 Driver\" is not registered",
         "install the MariaDB connector (apt install odbc-mariadb), then register the MariaDB "
         "connector under it as root: " +
             command},
        {"0", std::string(kSqlite) + kMariaDb + kMySqlName,
         "ok      MySQL driver name: \"MySQL ODBC 3.51 Driver\" registered", ""},
        {"7", std::string(kSqlite) + kMariaDb,
         "ok      MySQL driver name: \"MySQL ODBC 3.51 Driver\" not registered (only kind 0 "
         "installations need it)",
         ""},
        {"4", kSqlite,
         "ok      MySQL driver name: \"MySQL ODBC 3.51 Driver\" not registered (only kind 0", ""},
    };
    for (const Case& c : cases) {
        DemoInstallation made(DemoInstallation::Init{});
        TempDir ini;
        test::writeFile(ini / "odbcinst.ini", c.drivers);
        connectTo(made, c.kind, ini.path());
        ProcessResult r = admin({"doctor", made.dir().string()}, ini.path());
        const std::string line = test::doctorLine(r.out, "MySQL driver name:");
        EXPECT_EQ(line.rfind(c.line, 0), 0u) << c.kind << "\n" << r.out << r.err;
        EXPECT_NE(line.find(c.advice), std::string::npos) << line;
        // Only the installation that needs the name fails for want of it: the embedded one
        // passes every check.
        if (std::string(c.kind) == "4") {
            EXPECT_EQ(r.exitCode, 0) << r.out;
        }
    }
}

TEST(AdminDoctorDriverName, TheCommandItNamesRegistersTheName) {
    DemoInstallation made(DemoInstallation::Init{});
    TempDir ini;
    test::writeFile(ini / "odbcinst.ini", std::string(kSqlite) + kMariaDb);
    connectTo(made, "0", ini.path());
    const std::string before = test::doctorLine(
        admin({"doctor", made.dir().string()}, ini.path()).out, "MySQL driver name:");
    const size_t at = before.find("printf ");
    ASSERT_NE(at, std::string::npos) << before;
    ProcessResult ran = test::runProcess("/bin/sh", {"-c", before.substr(at)},
                                         {{"ODBCSYSINI", ini.path().string()}});
    ASSERT_EQ(ran.exitCode, 0) << ran.out << ran.err;
    ProcessResult after = admin({"doctor", made.dir().string()}, ini.path());
    EXPECT_EQ(test::doctorLine(after.out, "MySQL driver name:"),
              "ok      MySQL driver name: \"MySQL ODBC 3.51 Driver\" registered")
        << after.out;
    // The server is away, but the driver is found: the connection fails at the address.
    EXPECT_EQ(test::doctorLine(after.out, "ODBC drivers:").rfind("ok      ", 0), 0u) << after.out;
}
