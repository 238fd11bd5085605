// `atrium-admin doctor`: each check against the real failure it names, on new embedded
// installations (a stopped server is in tests/servers).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/single_instance.h"
#include "support/demo_installation.h"
#include "support/doctor_lines.h"

using namespace atrium;
using atrium::test::DemoInstallation;
using atrium::test::ProcessResult;
using atrium::test::TempDir;

namespace {

namespace fs = std::filesystem;

// `file` replaced by a FIFO nobody writes to.
void makeFifo(const fs::path& file) {
    // fs::remove clears the regular file first, because mkfifo fails when the path already exists;
    // a path that is already gone is not an error for remove.
    fs::remove(file);
    // Mode 0600 makes the FIFO readable and writable by the test's own user only, which is the
    // user doctor runs as.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
}

// Wraps text in single quotes for the sh -c command line, so the shell takes a path with spaces as
// one word.
std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

// doctor on the installation, in `shellPrefix` (a shell command run as root in namespaces of
// its own that ends by running the command) when given.
ProcessResult doctor(const DemoInstallation& made,
                     const std::map<std::string, std::string>& env = {},
                     const std::string& shellPrefix = {}) {
    const std::string program = test::stagedProgram("atrium-admin");
    // Without a prefix, doctor is started directly with the installation folder as its one
    // argument after the subcommand.
    if (shellPrefix.empty()) return test::runProcess(program, {"doctor", made.dir().string()}, env);
    // unshare gives sh its own UTS and mount namespaces, so the prefix's hostname and mount
    // changes stay there and end with the process. The && chain skips doctor if any prefix step
    // fails, and exec replaces sh with doctor so its exit code and output come back as its own.
    return test::runProcess(
        "/usr/bin/unshare",
        {"--uts", "--mount", "sh", "-c",
         shellPrefix + " && exec " + quoted(program) + " doctor " + quoted(made.dir())},
        env);
}

}  // namespace

TEST(AdminDoctor, ANewInstallationPassesEveryCheck) {
    DemoInstallation made(DemoInstallation::Init{});
    // ATRIUM_INSTANCE_NAME ties doctor's single-instance check to this installation's name, the
    // same name holdInstance takes in the failure cases.
    ProcessResult r = doctor(made, {{"ATRIUM_INSTANCE_NAME", made.instanceName()}});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // Each line starts with an eight-column level field ("ok" padded to eight), so substr(0, 8)
    // reads the level alone; doctorLine is given the text that follows the level.
    for (const char* check :
         {"ODBC drivers: \"SQLite3\" registered",
          "MySQL driver name:", "records:", "database: connected in", "company tables: all present",
          "indexes: all present", "clock: the server is", "error log: lib/errorlog.dat readable",
          "write access:", "single instance:"})
        EXPECT_EQ(test::doctorLine(r.out, check).substr(0, 8), "ok      ") << check << "\n"
                                                                           << r.out;
    // Only the presence of the workstation address line is required, because its level depends on
    // what the host name resolves to; the loopback test below controls that.
    EXPECT_NE(test::doctorLine(r.out, "workstation address:"), "") << r.out;
    // Eleven newlines are the ten checks listed above plus the workstation address line, so an
    // added or doubled line changes the count.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 11) << r.out;
}

// Each failure a workstation meets, made for real on its own new installation.
TEST(AdminDoctor, NamesEachFailureAndWhatToDo) {
    // Cases with a shell prefix mount and set a host name inside new namespaces, so they run only
    // as root.
    const bool root = geteuid() == 0;
    struct Case {
        const char* failure;
        // Breaks the fresh installation in place before doctor runs on it.
        std::function<void(const DemoInstallation&)> make;
        // Extra environment for doctor; the loop adds the instance name to it.
        std::map<std::string, std::string> env;
        std::string shellPrefix;  // needs root
        // 1 where the expected line is an error, 0 where it is only a warning, as the cases below
        // pair them.
        int exitCode;
        std::string line;  // the beginning of the check's line: its level and what it found
        // Looked for anywhere in the found line, so it can match the finding itself or the advice
        // after it.
        std::string advice;
    } cases[] = {
        {"a dropped table",
         [](const DemoInstallation& m) { m.sql("drop table list_tx_js"); },
         {},
         "",
         1,
         "error   company tables: list_tx_js missing",
         "restore the company database"},
        {"a missing index",
         [](const DemoInstallation& m) { m.sql("drop index system_button_jt_id"); },
         {},
         "",
         0,
         "warning indexes: system_button_jt_id missing",
         "run atrium-admin tune "},
        {"a damaged installation file",
         [](const DemoInstallation& m) { test::writeFile(m / "lib/userinfo.dat", "damaged"); },
         {},
         "",
         1,
         "error   records: lib/userinfo.dat cannot be read",
         "restore lib/"},
        {"the database file gone",
         [](const DemoInstallation& m) { fs::remove(m / "data/company.db"); },
         {},
         "",
         1,
         "error   database: cannot connect",
         "atrium-admin connect"},
        // A FIFO would keep doctor waiting for a writer, a device give endless bytes: each is
        // named at once and nothing opens it.
        {"a FIFO as the error log",
         [](const DemoInstallation& m) { makeFifo(m / "lib/errorlog.dat"); },
         {},
         "",
         1,
         "error   error log: ",
         "lib/errorlog.dat is a FIFO, not a regular file"},
        {"a FIFO as the company database",
         [](const DemoInstallation& m) { makeFifo(m / "data/company.db"); },
         {},
         "",
         1,
         "error   database: the company database ",
         "is a FIFO, not a regular file"},
        {"the company database a link to /dev/zero",
         [](const DemoInstallation& m) {
             // The regular file has to go first, because create_symlink fails when the link path
             // exists.
             fs::remove(m / "data/company.db");
             // Doctor must judge where the link points: reading /dev/zero never reaches an end, so
             // the expected line names a character device.
             fs::create_symlink("/dev/zero", m / "data/company.db");
         },
         {},
         "",
         1,
         "error   database: the company database ",
         "is a character device, not a regular file"},
        {"a FIFO as lib/Connect.dat",
         [](const DemoInstallation& m) { makeFifo(m / "lib/Connect.dat"); },
         {},
         "",
         1,
         "error   records: Connect.dat is a FIFO",
         "restore the file from a backup"},
        {"a zeroed error log",
         [](const DemoInstallation& m) {
             // 4096 zero bytes keep the error log a regular file, so only its content can fail the
             // check.
             test::writeFile(m / "lib/errorlog.dat", std::string(4096, '\0'));
         },
         {},
         "",
         1,
         "error   error log: ",
         "no error log that can be read"},
        {"an empty company database file",
         [](const DemoInstallation& m) { test::writeFile(m / "data/company.db", ""); },
         {},
         "",
         1,
         "error   company tables: ",
         "missing"},
        {"a zeroed company database file",
         [](const DemoInstallation& m) {
             // The file is regular and non-empty but holds only zero bytes; the expected error is
             // on the company tables line, not the database line.
             test::writeFile(m / "data/company.db", std::string(8192, '\0'));
         },
         {},
         "",
         1,
         "error   company tables: ",
         "missing"},
        {"no ODBC driver registered",
         [](const DemoInstallation&) {},
         {{"ODBCSYSINI", "/nonexistent"}},
         "",
         1,
         "error   ODBC drivers: none of \"SQLite3\"",
         "install the driver package"},
        {"a shell running",
         [](const DemoInstallation& m) { holdInstance(m.instanceName()); },
         {},
         "",
         0,
         "warning single instance: ",
         "another start is refused"},
        {"an unwritable lib/",
         [](const DemoInstallation&) {},
         {},
         "mount --bind lib lib && mount -o remount,ro,bind lib",
         1,
         "error   write access: this user cannot write ",
         "/lib/"},
    };
    // Every case gets its own fresh installation, so one break never carries into the next case.
    for (Case& c : cases) {
        // Namespace cases are left out silently for a non-root user rather than failing.
        if (!c.shellPrefix.empty() && !root) continue;  // namespaces need root
        DemoInstallation made(DemoInstallation::Init{});
        c.make(made);
        // This writes into the case's own env map, which is why the loop takes cases by non-const
        // reference.
        c.env["ATRIUM_INSTANCE_NAME"] = made.instanceName();
        std::string prefix = c.shellPrefix;
        // The prefix names lib relative to the installation, so a cd into it is put first. The
        // bind mount and read-only remount then hold only in the private mount namespace.
        if (!prefix.empty()) prefix = "cd " + quoted(made.dir()) + " && " + prefix;
        ProcessResult r = doctor(made, c.env, prefix);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.failure << "\n" << r.out << r.err;
        // c.line keeps the level in its first eight characters; the rest locates the line, and the
        // level is compared on its own below.
        const std::string line = test::doctorLine(r.out, c.line.substr(8));
        EXPECT_EQ(line.substr(0, 8), c.line.substr(0, 8)) << c.failure << "\n" << r.out;
        // A missing line gives an empty string here, which fails this find as well as the level
        // comparison.
        EXPECT_NE(line.find(c.advice), std::string::npos) << c.failure << "\n" << line;
    }
}

// The address the online record will use, with the host name resolving as a workstation's
// would: to its own network address, or to the loopback default every workstation shares.
TEST(AdminDoctor, WarnsOfALoopbackWorkstationAddress) {
    // Setting the host name and bind-mounting /etc/hosts inside unshare need root.
    if (geteuid() != 0) GTEST_SKIP() << "host names of their own need root";
    DemoInstallation made(DemoInstallation::Init{});
    struct Case {
        const char* address;
        const char* line;
    } cases[] = {
        {"192.0.2.10", "ok      workstation address: 192.0.2.10 (host name ws-doctor)"},
        {"127.0.1.1", "warning workstation address: 127.0.1.1 (host name ws-doctor), a loopback"},
    };
    // The temporary directory outlives the loop and holds one hosts file per case, each mounted
    // over /etc/hosts for its own run.
    TempDir hosts;
    for (const Case& c : cases) {
        const fs::path file = hosts / (std::string("hosts-") + c.address);
        test::writeFile(file, std::string("127.0.0.1 localhost\n") + c.address + " ws-doctor\n");
        ProcessResult r =
            doctor(made, {{"ATRIUM_INSTANCE_NAME", made.instanceName()}},
                   "hostname ws-doctor && mount --bind " + quoted(file) + " /etc/hosts");
        // A loopback warning still exits 0, since warnings do not fail doctor.
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        // rfind(c.line, 0) == 0 tests that the line starts with c.line, so any advice after it is
        // allowed.
        EXPECT_EQ(test::doctorLine(r.out, "workstation address:").rfind(c.line, 0), 0u) << r.out;
    }
}
