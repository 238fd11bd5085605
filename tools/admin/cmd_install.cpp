/*
 * Implements two commands on an installation folder. show prints what the sealed installation
 * files, lib/Connect.dat, the INI preferences and atrium.ini hold. connect writes lib/Connect.dat
 * from command-line options. show first checks every file it will read for an irregular kind, then
 * prints the files one after another; a failed file does not stop the rest, but it makes the exit
 * status 1. Passwords and keys print as **** or stay empty, and byte values print only their size.
 */
#include <cstdio>
#include <filesystem>

#include "args.h"
#include "commands.h"
#include "company/connection_options.h"
#include "company/connection_settings.h"
#include "config/installation_files.h"
#include "config/preferences.h"
#include "config/settings.h"
#include "db/odbc_diagnostics.h"
#include "file_kind.h"
#include "platform/program_dir.h"
#include "text_columns.h"
#include "tls_options.h"

namespace atrium::admin {
namespace {

// Indexed by databaseKind of the connection's kind text, so the order follows kinds 0 to 7: 0 is
// MySQL, 4 an ODBC connection string and 7 PostgreSQL, the same numbers connect's and secure's
// messages use.
const char* kKindNames[] = {"MySQL",
                            "SQL Server",
                            "Oracle",
                            "DB2",
                            "any ODBC source (connection string)",
                            "Access file",
                            "dBase / FoxPro tables",
                            "PostgreSQL"};

// Shows only whether a secret is set. An empty value stays empty, so an unset password can be told
// apart from a set one; anything else prints as four asterisks, whatever its length.
std::string masked(const std::string& secret) {
    return secret.empty() ? "" : "****";
}

// Text is quoted after terminalText escaping. Bytes, such as images, are summed up by size: a
// 2048-byte logo prints <2048 bytes>.
std::string describeValue(const SealedValue& v) {
    if (v.kind == SealedValue::Kind::Text) return "\"" + terminalText(v.data) + "\"";
    return "<" + std::to_string(v.data.size()) + " bytes>";
}

// Prints one installation file; returns false when it cannot be read.
bool showInstallationFile(const std::filesystem::path& dir, const InstallationFileSpec& spec,
                          const std::vector<std::pair<int, const char*>>& named) {
    std::printf("%s\n", spec.relativeName);
    SealedFileRead r = loadInstallationFile(dir, spec);
    // An open failure and a read failure each get the spec's own message; the caller still goes on
    // to the next file.
    if (r.status != SealedFileStatus::Ok) {
        std::printf("  error: %s\n",
                    r.status == SealedFileStatus::OpenFailed ? spec.openFailure : spec.readFailure);
        return false;
    }
    // The named positions are 1-based, hence index - 1: {9, "home picture"} prints values[8].
    for (const auto& [index, name] : named)
        std::printf("  %-22s %s\n", name, describeValue(r.values[index - 1]).c_str());
    // The total count shows how many values the file holds beyond the named ones.
    std::printf("  (%zu values)\n", r.values.size());
    return true;
}

bool showConnection(const std::filesystem::path& dir) {
    // Connect.dat is read without an InstallationFileSpec because its contents are ciphered and go
    // through decipherConnectionSettings.
    std::printf("\\lib\\Connect.dat\n");
    ConnectionFileRead file = readConnectionFile(dir);
    if (file.status != SealedFileStatus::Ok) {
        // The two messages differ only in their code: one for a file that cannot be opened, the
        // other for one that cannot be read.
        std::printf("  error: %s\n", file.status == SealedFileStatus::OpenFailed
                                         ? "文件系统错误，请关闭后运行！错误代码：CONNO"
                                         : "文件系统错误，请关闭后运行！错误代码：CONND");
        return false;
    }
    ConnectionSettings s = decipherConnectionSettings(dir, file.ciphered);
    int kind = databaseKind(s.kindText);
    std::printf("  %-22s %s (%s)\n", "kind", terminalText(s.kindText).c_str(), kKindNames[kind]);
    std::printf("  %-22s %s\n", "server", terminalText(s.server).c_str());
    // For kind 4 the database field holds an ODBC connection string. It can carry a password, so
    // it is masked like the last connection string.
    std::printf("  %-22s %s\n", "database",
                terminalText(kind == 4 ? maskPasswords(s.database) : s.database).c_str());
    std::printf("  %-22s %s\n", "user", terminalText(s.user).c_str());
    std::printf("  %-22s %s\n", "password", masked(s.password).c_str());
    std::printf("  %-22s %s\n", "port", terminalText(s.port).c_str());
    // The options text carries the sign-in mode, the TLS mode and the CA file, the same fields
    // connect writes with formatConnectionOptions.
    const ConnectionOptions options = parseConnectionOptions(s.options);
    std::printf("  %-22s %s\n", "sign-in", signInModeName(options.signIn));
    std::printf("  %-22s %s\n", "tls", tlsModeName(options.tls));
    std::printf("  %-22s %s\n", "ca", terminalText(options.caFile).c_str());
    std::printf("  %-22s %s\n", "last connection",
                terminalText(maskPasswords(s.lastConnectionString)).c_str());
    return true;
}

int show(const std::filesystem::path& dir) {
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "atrium-admin show: %s is not a folder\n", dir.c_str());
        return 1;
    }
    // Each file it reads is looked at first: a FIFO or a device would keep it waiting.
    for (const char* name :
         {"\\lib\\systeminfo.dat", "\\lib\\userinfo.dat", "\\lib\\images.dat", "\\lib\\Connect.dat",
          "\\atrium.ini", "\\systeminfo.ini", "\\sysset.ini"})
        if (const std::string problem = irregularFileProblem(programPath(dir, name));
            !problem.empty()) {
            std::fprintf(stderr, "atrium-admin show: %s\n", problem.c_str());
            return 1;
        }
    // Each later call comes before the && so it still runs after an earlier failure; ok ends true
    // only if every file was read.
    bool ok = showInstallationFile(
        dir, systemInfoSpec(),
        {{1, "system title"}, {2, "caption"}, {3, "logo"}, {9, "home picture"}});
    ok = showInstallationFile(dir, userInfoSpec(), {{1, "company name"}, {3, "login account"}}) &&
         ok;
    ok = showInstallationFile(dir, panelImagesSpec(), {{3, "business panel"}}) && ok;
    ok = showConnection(dir) && ok;
    std::printf("INI settings\n");
    // Every known preference key is listed with its file and section, so an unset one still shows
    // as "".
    for (const IniKey& key : kAllPreferenceKeys)
        std::printf("  %-34s \"%s\"\n",
                    (std::string(key.file) + " [" + key.section + "] " + key.key).c_str(),
                    terminalText(readPreference(dir, key)).c_str());
    // adminAccountRejected marks an AdminAccount entry in atrium.ini that was set aside, in which
    // case the built-in account is shown.
    const Settings& s = settingsFor(dir);
    std::printf("installation settings (%s)\n", settingsFile(dir).c_str());
    std::printf("  %-22s %s\n", "record password", masked(s.recordPassword).c_str());
    std::printf("  %-22s %s\n", "storage key", masked(s.storageKey).c_str());
    std::printf(
        "  %-22s %s%s\n", "administrator account", terminalText(s.adminAccount).c_str(),
        s.adminAccountRejected ? " (built-in: AdminAccount in atrium.ini is no account name)" : "");
    return ok ? 0 : 1;
}

// The settings are built from the options alone; any option not given becomes an empty string.
int connect(const Args& args) {
    args.allowOnly(
        {"kind", "server", "database", "user", "password", "port", "tls", "ca", "sign-in"});
    args.requireStorableOptions({"server", "database", "user", "password", "port"});
    if (args.words.size() != 1) throw UsageError("connect takes one DIR");
    auto kind = args.option("kind");
    if (!kind) throw UsageError("connect needs --kind N (0 to 7)");
    // The kind must be exactly one digit from 0 to 7: "07" and "8" are both refused.
    if (kind->size() != 1 || (*kind)[0] < '0' || (*kind)[0] > '7')
        throw UsageError("--kind must be 0 to 7");
    ConnectionSettings s;
    s.server = args.option("server").value_or("");
    s.database = args.option("database").value_or("");
    s.user = args.option("user").value_or("");
    s.password = args.option("password").value_or("");
    s.port = args.option("port").value_or("");
    s.kindText = *kind;
    ConnectionOptions options;
    if (const auto signIn = args.option("sign-in")) {
        if (*signIn != "person" && *signIn != "shared")
            throw UsageError("--sign-in must be person or shared");
        // shared is accepted but leaves options.signIn at its default; only person changes it.
        if (*signIn == "person") {
            if (!kindSignsInPersons(databaseKind(*kind)))
                throw UsageError(
                    "--sign-in person needs a PostgreSQL (7) or MySQL/MariaDB (0) "
                    "server");
            // Where every person signs in as themselves, the file holds no account.
            if (args.option("user") || args.option("password"))
                throw UsageError("--sign-in person keeps no --user or --password");
            options.signIn = SignInMode::Person;
        }
    }
    // withTlsOptions adds --tls and --ca according to the kind before the options are formatted
    // into one text.
    s.options = formatConnectionOptions(withTlsOptions(args, databaseKind(*kind), options));
    // A write failure prints the target path and returns 1 instead of throwing.
    if (!writeConnectionSettings(args.words[0], s)) {
        std::fprintf(stderr, "atrium-admin connect: cannot write %s\n",
                     connectionSettingsPath(args.words[0]).c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int cmdConnect(const std::vector<std::string>& argv) {
    return connect(parseArgs(argv));
}

int cmdShow(const std::vector<std::string>& argv) {
    Args args = parseArgs(argv);
    // show accepts no options at all, only its DIR.
    args.allowOnly({});
    if (args.words.size() != 1) throw UsageError("show takes one DIR");
    return show(args.words[0]);
}

}  // namespace atrium::admin
