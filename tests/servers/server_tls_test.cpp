// Encryption on the wire to both test servers, which speak TLS with a certificate of the test
// authority (TLS_CA): the installation's settings made by atrium-admin, the connection the
// shell opens from them, and doctor's line on it.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>

#include "company/open_connection.h"
#include "company/wire_encryption.h"
#include "server_env.h"
#include "support/demo_installation.h"
#include "support/doctor_lines.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace atrium::test {
namespace {

namespace fs = std::filesystem;

ProcessResult admin(const std::vector<std::string>& args) {
    return runProcess(stagedProgram("atrium-admin"), args);
}

int kindNumber(ServerKind kind) {
    return kind == ServerKind::PostgreSql ? 7 : 0;
}

// `atrium-admin connect` for the test server of `kind` at `host`, with `tls` added.
void connectTo(const fs::path& dir, ServerKind kind, const std::vector<std::string>& tls,
               const std::string& host = "") {
    const std::string p = kind == ServerKind::PostgreSql ? "PG_" : "MY_";
    std::vector<std::string> args = {"connect",    dir.string(),
                                     "--kind",     std::to_string(kindNumber(kind)),
                                     "--server",   host.empty() ? serverValue(p + "HOST") : host,
                                     "--port",     serverValue(p + "PORT"),
                                     "--database", serverValue(p + "DATABASE"),
                                     "--user",     serverValue(p + "USER"),
                                     "--password", serverValue(p + "PASSWORD")};
    args.insert(args.end(), tls.begin(), tls.end());
    ProcessResult r = admin(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

void openssl(const std::vector<std::string>& args) {
    ProcessResult r = runProcess("/usr/bin/openssl", args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

// A certificate authority of its own in `dir` (ca.pem, ca.key), unknown to the test servers.
void makeAuthority(const fs::path& dir) {
    openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-noenc",
             "-days", "2", "-subj", "/CN=Another authority", "-addext",
             "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign",
             "-keyout", (dir / "ca.key").string(), "-out", (dir / "ca.pem").string()});
}

// A server certificate signed by the authority in `dir` for the name `name` alone
// (server.pem, server.key), readable by the servers' user and by nobody else.
void makeServerCertificate(const fs::path& dir, const std::string& name) {
    const fs::path key = dir / "server.key", request = dir / "server.csr",
                   extensions = dir / "server.ext";
    openssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-noenc", "-subj",
             "/CN=" + name, "-keyout", key.string(), "-out", request.string()});
    writeFile(extensions, "subjectAltName=DNS:" + name + "\n");
    openssl({"x509", "-req", "-in", request.string(), "-CA", (dir / "ca.pem").string(), "-CAkey",
             (dir / "ca.key").string(), "-CAcreateserial", "-days", "2", "-extfile",
             extensions.string(), "-out", (dir / "server.pem").string()});
    fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write);
    if (const passwd* user = getpwnam("atrium-db"); user != nullptr && getuid() == 0) {
        ASSERT_EQ(chown(key.c_str(), user->pw_uid, user->pw_gid), 0);
        ASSERT_EQ(chown((dir / "server.pem").c_str(), user->pw_uid, user->pw_gid), 0);
    }
}

// The server options that make it present `dir`'s certificate, or none at all.
std::string certificateOptions(ServerKind kind, const fs::path& dir) {
    const std::string pem = (dir / "server.pem").string(), key = (dir / "server.key").string();
    return kind == ServerKind::PostgreSql ? "-c ssl_cert_file=" + pem + " -c ssl_key_file=" + key
                                          : "--ssl-cert=" + pem + " --ssl-key=" + key;
}
std::string withoutTls(ServerKind kind) {
    return kind == ServerKind::PostgreSql ? "-c ssl=off" : "--skip-ssl";
}

struct Opened {
    bool ok = false;
    std::string error;
    std::optional<WireEncryption> wire;
};

// The connection the shell opens from the settings in `dir`, and what the server says of it.
Opened openAsTheShell(const fs::path& dir, ServerKind kind) {
    DbConnection db;
    Opened opened;
    opened.ok = openConnection(db, dir);
    opened.error = db.lastError();
    if (opened.ok) opened.wire = wireEncryptionOf(db, kindNumber(kind));
    return opened;
}

class ServerTls : public ::testing::TestWithParam<ServerKind> {
  protected:
    // The test authority's certificate, copied where the path holds a quote, a semicolon, a
    // brace and a space, which both connection strings must carry through as they are.
    fs::path oddlyNamedCa() {
        const fs::path folder = dir / "it's; {odd} ca";
        fs::create_directories(folder);
        fs::copy_file(serverValue("TLS_CA"), folder / "ca.pem");
        return folder / "ca.pem";
    }
    // A folder the servers' user can read: under the servers' own.
    fs::path serverReadableFolder(const std::string& name) {
        const fs::path folder = fs::path(serverValue("TLS_CA")).parent_path().parent_path() / name;
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::permissions(folder,
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        return folder;
    }
    TempDir dir;
};

// verify-full with the servers' authority connects to both of the certificate's names, and the
// server says the connection is encrypted; require connects encrypted without an authority;
// doctor says which.
TEST_P(ServerTls, VerifyFullAndRequireConnectEncryptedAndDoctorSaysSo) {
    const std::string ca = oddlyNamedCa().string();
    for (const char* host : {"127.0.0.1", "localhost"}) {
        connectTo(dir / "inst", GetParam(), {"--tls", "verify-full", "--ca", ca}, host);
        Opened opened = openAsTheShell(dir / "inst", GetParam());
        ASSERT_TRUE(opened.ok) << host << ": " << opened.error;
        ASSERT_TRUE(opened.wire) << host;
        EXPECT_TRUE(opened.wire->encrypted) << host;
        EXPECT_NE(opened.wire->detail, "") << host;
    }
    ProcessResult doctor = admin({"doctor", (dir / "inst").string()});
    EXPECT_EQ(doctorLine(doctor.out, "encryption:"),
              "ok      encryption: encrypted (" +
                  openAsTheShell(dir / "inst", GetParam()).wire->detail +
                  "), the server's certificate verified against " + ca +
                  " and its name against localhost")
        << doctor.out;

    connectTo(dir / "inst", GetParam(), {"--tls", "require"});
    Opened required = openAsTheShell(dir / "inst", GetParam());
    ASSERT_TRUE(required.ok) << required.error;
    EXPECT_TRUE(required.wire && required.wire->encrypted);
    doctor = admin({"doctor", (dir / "inst").string()});
    EXPECT_EQ(doctorLine(doctor.out, "encryption:").rfind("ok      encryption: encrypted (", 0), 0u)
        << doctor.out;
    EXPECT_NE(doctorLine(doctor.out, "encryption:").find("not verified (tls=require)"),
              std::string::npos);
}

// A server whose certificate another authority signed is refused by verify-full, and so is one
// whose certificate the authority signed for another name; require takes both.
TEST_P(ServerTls, VerifyFullRefusesAnotherAuthorityAndAnotherName) {
    const fs::path other = serverReadableFolder("tls-other");
    makeAuthority(other);
    connectTo(dir / "inst", GetParam(),
              {"--tls", "verify-full", "--ca", (other / "ca.pem").string()});
    Opened refused = openAsTheShell(dir / "inst", GetParam());
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("certificate"), std::string::npos) << refused.error;
    ProcessResult sql = admin({"sql", (dir / "inst").string(), "select 1"});
    EXPECT_EQ(sql.exitCode, 1) << sql.out;
    ProcessResult doctor = admin({"doctor", (dir / "inst").string()});
    EXPECT_EQ(doctor.exitCode, 1);
    EXPECT_EQ(doctorLine(doctor.out, "database:").rfind("error   database: cannot connect", 0), 0u)
        << doctor.out;
    EXPECT_NE(doctorLine(doctor.out, "database:").find("its encryption and the certificate"),
              std::string::npos)
        << doctor.out;

    // The server presents a certificate of that authority made for another name.
    makeServerCertificate(other, "db.elsewhere.example");
    RestartedServer restarted(GetParam(), certificateOptions(GetParam(), other));
    refused = openAsTheShell(dir / "inst", GetParam());
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error, "");
    connectTo(dir / "inst", GetParam(), {"--tls", "require"});
    Opened required = openAsTheShell(dir / "inst", GetParam());
    ASSERT_TRUE(required.ok) << required.error;
    EXPECT_TRUE(required.wire && required.wire->encrypted);
    fs::remove_all(other);
}

// A server that speaks no TLS: require and verify-full are refused (MariaDB's connector would
// go on in the clear, the connection is closed at once), a connection without TLS works and
// doctor says it is not encrypted.
TEST_P(ServerTls, AServerWithoutTlsIsRefusedWhereTheSettingsWantIt) {
    const std::string ca = serverValue("TLS_CA");
    RestartedServer plain(GetParam(), withoutTls(GetParam()));
    for (const auto& tls : std::vector<std::vector<std::string>>{
             {"--tls", "require"}, {"--tls", "verify-full", "--ca", ca}}) {
        connectTo(dir / "inst", GetParam(), tls);
        Opened refused = openAsTheShell(dir / "inst", GetParam());
        EXPECT_FALSE(refused.ok) << tls[1];
        EXPECT_NE(refused.error, "") << tls[1];
        ProcessResult sql = admin({"sql", (dir / "inst").string(), "select 1"});
        EXPECT_EQ(sql.exitCode, 1) << tls[1] << sql.out;
    }
    connectTo(dir / "inst", GetParam(), {});
    Opened opened = openAsTheShell(dir / "inst", GetParam());
    ASSERT_TRUE(opened.ok) << opened.error;
    EXPECT_TRUE(opened.wire && !opened.wire->encrypted);
    ProcessResult doctor = admin({"doctor", (dir / "inst").string()});
    EXPECT_EQ(doctorLine(doctor.out, "encryption:"),
              "ok      encryption: not encrypted; the server is on this workstation (127.0.0.1)")
        << doctor.out;
}

// A connection made again after the server went away keeps to the settings too: the server
// back without TLS is refused (MariaDB's connector would go on in the clear), and once it speaks
// TLS again the connection goes on encrypted.
TEST_P(ServerTls, AConnectionMadeAgainIsAsEncryptedAsTheSettingsWant) {
    connectTo(dir / "inst", GetParam(), {"--tls", "require"});
    DbConnection db;
    ASSERT_TRUE(openConnection(db, dir / "inst")) << db.lastError();
    {
        RestartedServer plain(GetParam(), withoutTls(GetParam()));
        EXPECT_FALSE(db.execute("select 1"));
        const auto wire = wireEncryptionOf(db, kindNumber(GetParam()));
        EXPECT_FALSE(wire && !wire->encrypted);
    }
    EXPECT_TRUE(db.execute("select 1")) << db.lastError();
    const auto wire = wireEncryptionOf(db, kindNumber(GetParam()));
    ASSERT_TRUE(wire);
    EXPECT_TRUE(wire->encrypted);
}

// The real shell on a demo made with verify-full: the login and the shell connect with the
// installation's keywords and reach the main window as manager; the same installation on the
// server without TLS is refused with the login's message, and nothing goes in the clear.
TEST_P(ServerTls, TheShellConnectsEncryptedAndIsRefusedByAServerWithoutTls) {
    std::vector<std::string> options = serverDemoOptions(GetParam());
    for (const char* tls : {"--tls", "verify-full", "--ca"}) options.push_back(tls);
    options.push_back(serverValue("TLS_CA"));
    DemoInstallation made(options);
    ProcessResult r = made.runShell("manager");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(made.screenshot())) << r.err;
    EXPECT_EQ(readFile(made.messagesLog()), "");
    EXPECT_NE(readConnectionSettings(made.dir())
                  .lastConnectionString.find(GetParam() == ServerKind::PostgreSql
                                                 ? "SSLmode=verify-full;pqopt="
                                                 : "FORCETLS=1;SSLVERIFY=1;SSLCA="),
              std::string::npos);

    fs::remove(made.screenshot());
    RestartedServer plain(GetParam(), withoutTls(GetParam()));
    r = made.runShell("manager");
    EXPECT_FALSE(fs::exists(made.screenshot()));
    EXPECT_NE(readFile(made.messagesLog()).find("连接数据库服务器失败"), std::string::npos)
        << readFile(made.messagesLog());
}

INSTANTIATE_TEST_SUITE_P(BothServers, ServerTls,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb));

}  // namespace
}  // namespace atrium::test
