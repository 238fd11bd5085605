// --tls and --ca of connect, init and demo: what they store, what show prints, and what they
// refuse before anything is written.
#include <gtest/gtest.h>

#include "company/connection_options.h"
#include "company/connection_settings.h"
#include "support/doctor_lines.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

using namespace atrium;
using atrium::test::ProcessResult;
using atrium::test::TempDir;

namespace {

namespace fs = std::filesystem;

// Runs atrium-admin with the default environment; input becomes standard input for commands that
// read a password.
ProcessResult admin(const std::vector<std::string>& args, const std::string& input = "") {
    return test::runProcess(test::stagedProgram("atrium-admin"), args, {}, input);
}

// Reads back what connect stored: the sealed connection file, deciphered with the installation
// folder, then its options text parsed.
ConnectionOptions storedOptions(const fs::path& dir) {
    ConnectionFileRead file = readConnectionFile(dir);
    // EXPECT rather than ASSERT, because this helper returns a value; a bad status is reported and
    // parsing still goes on.
    EXPECT_EQ(file.status, SealedFileStatus::Ok);
    return parseConnectionOptions(decipherConnectionSettings(dir, file.ciphered).options);
}

}  // namespace

TEST(AdminTls, ConnectStoresTheModeAndTheCaFileAndShowPrintsThem) {
    TempDir dir, cas;
    // The file holds only a PEM header line, which connect accepts here.
    test::writeFile(cas / "company-ca.pem", "-----BEGIN CERTIFICATE-----\n");
    // The path is relative to the test's working directory, so the stored value shows whether
    // connect made it absolute.
    const fs::path relative = fs::relative(cas / "company-ca.pem");
    ProcessResult c = admin({"connect", dir.path().string(), "--kind", "0", "--server", "db.local",
                             "--tls", "verify-full", "--ca", relative.string()});
    ASSERT_EQ(c.exitCode, 0) << c.err;
    ConnectionOptions options = storedOptions(dir.path());
    EXPECT_EQ(options.tls, TlsMode::VerifyFull);
    // The shell opens it from wherever it runs: kept as an absolute path.
    EXPECT_EQ(options.caFile, (cas / "company-ca.pem").string());
    // Without --sign-in, the stored mode is the shared account.
    EXPECT_EQ(options.signIn, SignInMode::SharedAccount);
    ProcessResult show = admin({"show", dir.path().string()});
    // show indents each setting by two spaces and starts every value at the same column.
    EXPECT_NE(show.out.find("  sign-in                shared\n"
                            "  tls                    verify-full\n"
                            "  ca                     " +
                            (cas / "company-ca.pem").string() + "\n"),
              std::string::npos)
        << show.out;

    // A new connect replaces the whole stored set: with --tls require and no --ca, the earlier CA
    // path is not kept.
    ASSERT_EQ(admin({"connect", dir.path().string(), "--kind", "7", "--tls", "require"}).exitCode,
              0);
    options = storedOptions(dir.path());
    EXPECT_EQ(options.tls, TlsMode::Require);
    EXPECT_EQ(options.caFile, "");
    // Leaving out --tls stores off; the mode from the previous connect does not carry over.
    ASSERT_EQ(admin({"connect", dir.path().string(), "--kind", "7"}).exitCode, 0);
    EXPECT_EQ(storedOptions(dir.path()).tls, TlsMode::Off);
    EXPECT_NE(admin({"show", dir.path().string()}).out.find("  tls                    off\n"),
              std::string::npos);
}

// Each refusal exits with 2 and writes nothing: no settings file, no installation folder.
TEST(AdminTls, RefusesWhatDoesNotFitBeforeWritingAnything) {
    TempDir dir, cas;
    test::writeFile(cas / "ca.pem", "-----BEGIN CERTIFICATE-----\n");
    // missing names a file that does not exist, and the cas directory itself serves below as a
    // --ca that is not a file.
    const std::string ca = (cas / "ca.pem").string(), missing = (cas / "none.pem").string();
    // Never created by any refused command, which each case checks.
    const std::string target = (dir / "inst").string();
    // Complete server arguments, so the only thing wrong in the init and demo runs is the tls part
    // appended later.
    const std::vector<std::string> server = {"--server",   "127.0.0.1", "--port", "1",
                                             "--database", "d",         "--user", "u",
                                             "--password", "p"};
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"connect", target, "--kind", "7", "--tls", "require", "--ca", ca}, "--ca needs"},
        {{"connect", target, "--kind", "7", "--ca", ca}, "--ca needs"},
        {{"connect", target, "--kind", "0", "--tls", "verify-full"}, "needs --ca"},
        {{"connect", target, "--kind", "0", "--tls", "verify-full", "--ca", missing},
         "no such file"},
        {{"connect", target, "--kind", "0", "--tls", "verify-full", "--ca", cas.path().string()},
         "no such file"},
        {{"connect", target, "--kind", "0", "--tls", "verify"}, "--tls takes"},
        {{"connect", target, "--kind", "1", "--tls", "require"}, "--tls needs --kind 7"},
        {{"connect", target, "--kind", "4", "--tls", "verify-full", "--ca", ca},
         "--tls needs --kind 7"},
        {{"init", target, "--tls", "require"}, "need --kind 7 or 0"},
        {{"demo", target, "--ca", ca}, "need --kind 7 or 0"},
    };
    // Each command gets a password on standard input, so a refusal cannot come from a missing
    // password. Exit 2 sets argument refusals apart from exit 1.
    for (const Case& c : cases) {
        ProcessResult r = admin(c.args, "pw\n");
        EXPECT_EQ(r.exitCode, 2) << c.says << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(target)) << c.says;
    }
    // init and demo with --kind 7 refuse verify-full without --ca, a --ca file that does not
    // exist, and --ca with require, just as connect does.
    for (const char* command : {"init", "demo"}) {
        std::vector<std::string> args = {command, target, "--kind", "7"};
        args.insert(args.end(), server.begin(), server.end());
        for (const auto& tls :
             std::vector<std::vector<std::string>>{{"--tls", "verify-full"},
                                                   {"--tls", "verify-full", "--ca", missing},
                                                   {"--tls", "require", "--ca", ca}}) {
            std::vector<std::string> full = args;
            full.insert(full.end(), tls.begin(), tls.end());
            ProcessResult r = admin(full, "pw\n");
            // tls.back() names the case in the failure message.
            EXPECT_EQ(r.exitCode, 2) << command << " " << tls.back() << r.err;
            EXPECT_FALSE(fs::exists(target)) << command;
        }
    }
}

// The CA file went missing after connect: doctor names it instead of the connection alone.
TEST(AdminTls, DoctorNamesACaFileThisUserCannotRead) {
    TempDir dir, cas;
    test::writeFile(cas / "ca.pem", "-----BEGIN CERTIFICATE-----\n");
    ASSERT_EQ(admin({"connect", dir.path().string(), "--kind", "7", "--server", "127.0.0.1",
                     "--port", "1", "--tls", "verify-full", "--ca", (cas / "ca.pem").string()})
                  .exitCode,
              0);
    const std::string ok =
        test::doctorLine(admin({"doctor", dir.path().string()}).out, "encryption:");
    EXPECT_EQ(ok, "warning encryption: not checked (no connection to the database)");
    // Removing the CA after connect stored its path turns that warning into an error with exit 1.
    // The line names the path, the tls mode and two remedies.
    fs::remove(cas / "ca.pem");
    ProcessResult doctor = admin({"doctor", dir.path().string()});
    EXPECT_EQ(doctor.exitCode, 1);
    EXPECT_EQ(test::doctorLine(doctor.out, "encryption:"),
              "error   encryption: this user cannot read the certificate authority file " +
                  (cas / "ca.pem").string() +
                  " (tls=verify-full), so no connection can be verified: make it readable by "
                  "every user of the shell (mode 0644), or name another with atrium-admin "
                  "connect ... --ca FILE")
        << doctor.out;
}

// --sign-in person points a workstation at an installation where every person signs in as
// themselves: the file then holds no account, and keeps the encryption asked for beside it.
TEST(AdminSignIn, ConnectStoresPersonSignInWithoutAnAccountAndRefusesWhatDoesNotFit) {
    TempDir dir;
    const std::string target = dir.path().string();
    // Person sign-in with no --user or --password; --tls require is stored alongside it.
    ProcessResult c =
        admin({"connect", target, "--kind", "7", "--server", "db.local", "--port", "5432",
               "--database", "erp", "--sign-in", "person", "--tls", "require"});
    ASSERT_EQ(c.exitCode, 0) << c.err;
    ConnectionOptions options = storedOptions(dir.path());
    EXPECT_EQ(options.signIn, SignInMode::Person);
    EXPECT_EQ(options.tls, TlsMode::Require);
    // Deciphered again, this time for the account fields: user and password are both empty, so
    // their concatenation is empty.
    const ConnectionSettings s =
        decipherConnectionSettings(dir.path(), readConnectionFile(dir.path()).ciphered);
    EXPECT_EQ(s.user + s.password, "");
    EXPECT_NE(admin({"show", target}).out.find("  sign-in                person\n"),
              std::string::npos);

    // A separate folder that no command has created yet, so each refusal can be checked to write
    // nothing.
    TempDir other;
    const std::string fresh = (other / "inst").string();
    // Refused are person sign-in with kind 4, an unknown sign-in mode, and person sign-in given
    // together with a user or a password.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"connect", fresh, "--kind", "4", "--sign-in", "person"},
             {"connect", fresh, "--kind", "7", "--sign-in", "everyone"},
             {"connect", fresh, "--kind", "0", "--sign-in", "person", "--user", "atrium"},
             {"connect", fresh, "--kind", "0", "--sign-in", "person", "--password", "pw"}}) {
        ProcessResult r = admin(args);
        // args[3] is the --kind value, naming the failing case.
        EXPECT_EQ(r.exitCode, 2) << args[3] << " " << r.err;
        EXPECT_FALSE(fs::exists(fresh));
    }
    // Back to the shared account.
    ASSERT_EQ(admin({"connect", target, "--kind", "7", "--user", "atrium", "--sign-in", "shared"})
                  .exitCode,
              0);
    // --sign-in shared with a user switches the stored mode back.
    EXPECT_EQ(storedOptions(dir.path()).signIn, SignInMode::SharedAccount);
}
