// atrium-admin doctor DIR: every check a workstation needs before the shell can start on the
// installation in DIR, one line each. Exit code 0 when no check found an error.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "args.h"
#include "commands.h"
#include "company/connection_settings.h"
#include "company/open_connection.h"
#include "company/row_ops.h"
#include "config/process_state.h"
#include "db/db_connection.h"
#include "db/odbc_drivers.h"
#include "doctor_checks.h"
#include "doctor_driver_name.h"
#include "doctor_sign_in.h"
#include "file_kind.h"
#include "open_installation.h"
#include "platform/host_address.h"
#include "platform/single_instance.h"
#include "schema_presence.h"

namespace atrium::admin {
namespace {

namespace fs = std::filesystem;

// The shell gives up connecting after this long; a database slower to answer is no use to it.
constexpr double kConnectLimitSeconds = 10;

// Returns an empty name when gethostname fails. The buffer is zero-filled and gethostname gets one
// byte less than its size, so the result stays terminated even when the name is truncated.
std::string hostName() {
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

// Collects the check lines and remembers whether any was an Error. Each line is flushed at once,
// so earlier results appear while a slow connection attempt is still running.
struct Report {
    bool anyError = false;
    void add(const CheckLine& line) {
        anyError = anyError || line.level == CheckLevel::Error;
        std::fputs(checkLineText(line).c_str(), stdout);
        std::fflush(stdout);
    }
};

// A skipped check is reported as a Warning, so it never makes doctor exit with 1 on its own.
CheckLine notChecked(const std::string& what, const std::string& why) {
    return {CheckLevel::Warning, what + ": not checked (" + why + ")"};
}

}  // namespace

int cmdDoctor(const std::vector<std::string>& argv) {
    Args args = parseArgs(argv);
    args.allowOnly({});
    if (args.words.size() != 1) throw UsageError("doctor takes one DIR");
    const fs::path dir = fs::absolute(args.words[0]).lexically_normal();
    if (!fs::is_directory(dir)) {
        std::fprintf(stderr, "atrium-admin doctor: %s is not a folder\n", dir.c_str());
        return 1;
    }
    // The installation folder is recorded in the process state before any check runs.
    processState().installationDir = dir;
    Report report;

    // Every file is looked at before it is opened: a FIFO or a device would keep doctor waiting.
    const std::string settingsProblem = settingsFilesProblem(dir);
    std::optional<ConnectionSettings> settings;
    // The connection file is read only when settingsFilesProblem found nothing, and it is
    // deciphered only when its status is Ok. Otherwise `settings` stays empty.
    if (ConnectionFileRead file =
            settingsProblem.empty() ? readConnectionFile(dir) : ConnectionFileRead{};
        file.status == SealedFileStatus::Ok)
        settings = decipherConnectionSettings(dir, file.ciphered);
    // The reason every dependent check gives when there are no settings.
    const std::string unreadSettings =
        settingsProblem.empty() ? "lib/Connect.dat cannot be read" : settingsProblem;
    std::optional<std::vector<std::string>> forms;
    // The drivers are the same whoever signs in.
    const SignIn anyone("-", "");
    // No forms despite settings means the database file named by the settings does not exist, as
    // the next message says.
    if (settings) forms = connectionStringsFor(*settings, dir, &anyone);
    report.add(forms ? checkOdbcDrivers(*forms)
                     : notChecked("ODBC drivers",
                                  settings ? "the database file does not exist" : unreadSettings));
    // -1 is passed as the kind when the settings could not be read.
    report.add(checkMySqlDriverName(settings ? databaseKind(settings->kindText) : -1,
                                    registeredOdbcDrivers()));
    report.add(checkInstallationFiles(dir));

    DbConnection db;
    bool connected = false;
    const std::optional<fs::path> embedded =
        settings ? embeddedDatabaseFile(*settings) : std::nullopt;
    // An embedded database file that is not a regular file is an Error, and no connection is tried
    // on it.
    if (const std::string problem = embedded ? irregularFileProblem(*embedded) : "";
        !problem.empty()) {
        report.add({CheckLevel::Error,
                    "database: the company database " + problem + ": restore it from a backup"});
    } else if (settings) {
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        // The timer covers a failed attempt too, so the error line also says how long it took.
        connected = openLeavingSettings(db, dir, error);
        // libpq ends its messages with a line break: the check stays one line.
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        char took[32];
        std::snprintf(took, sizeof took, "%.1f s", seconds);
        // For example, "kind 0, server db:5432, database atrium". Kind "4" names no server, port
        // or database.
        const std::string where =
            "kind " + settings->kindText +
            (settings->kindText == "4" ? std::string()
                                       : ", server " + settings->server + ":" + settings->port +
                                             ", database " + settings->database);
        // The advice to check encryption and the certificate authority file is added only when the
        // connection options do not switch TLS off.
        if (!connected)
            report.add({CheckLevel::Error,
                        "database: " + error + " (" + where + ", after " + took +
                            "): start the server or check the address" +
                            (parseConnectionOptions(settings->options).tls == TlsMode::Off
                                 ? std::string()
                                 : ", its encryption and the certificate authority file") +
                            "; atrium-admin connect writes the settings"});
        else if (seconds > kConnectLimitSeconds)
            report.add({CheckLevel::Error, "database: connected only after " + std::string(took) +
                                               " (" + where +
                                               "), later than the shell waits: check the "
                                               "network and the server's load"});
        else
            report.add({CheckLevel::Ok,
                        "database: connected in " + std::string(took) + " (" + where + ")"});
    } else {
        report.add(notChecked("database", unreadSettings));
    }

    // Only kinds 7 and 0 get an encryption line. `settings` is set here, since without it the kind
    // is -1.
    if (const int kind = settings ? databaseKind(settings->kindText) : -1; kind == 7 || kind == 0) {
        const ConnectionOptions options = parseConnectionOptions(settings->options);
        // The CA file is checked only when the connection failed. If it is readable, the
        // encryption line just says it was not checked.
        const std::optional<CheckLine> unreadableCa =
            connected ? std::nullopt : checkCaFile(options);
        report.add(connected
                       ? checkWireEncryption(settings->server, options, wireEncryptionOf(db, kind))
                   : unreadableCa ? *unreadableCa
                                  : notChecked("encryption", "no connection to the database"));
    }

    // Person-mode problems are queried only on a live connection whose settings sign in persons.
    // checkSignIn may still return no line.
    if (settings) {
        const std::vector<std::string> problems =
            connected && signsInPersons(*settings)
                ? personModeProblems(db, databaseKind(settings->kindText), settings->database)
                : std::vector<std::string>();
        if (std::optional<CheckLine> line = checkSignIn(*settings, connected, problems))
            report.add(*line);
    }
    if (connected) {
        report.add(checkTables(missingCompanyTables(db)));
        std::vector<std::string> missing;
        std::string error;
        // A failed index lookup becomes a Warning carrying its error instead of an index report.
        report.add(missingCompanyIndexes(db, missing, error) ? checkIndexes(missing, dir)
                                                             : notChecked("indexes", error));
    } else {
        report.add(notChecked("company tables", "no connection to the database"));
        report.add(notChecked("indexes", "no connection to the database"));
    }

    report.add(checkWorkstationAddress(hostAddress(), hostName()));
    // The clock is compared with the server's time, so it needs the connection.
    report.add(connected ? checkClock(serverNow(db), localNow())
                         : notChecked("clock", "no connection to the database"));

    if (std::optional<CheckLine> log = checkErrorLog(dir)) report.add(*log);
    report.add(checkWriteAccess(dir, embedded));
    // ATRIUM_INSTANCE_NAME, when set, replaces the default instance name. When it is unset, an
    // empty string is passed.
    const char* replacement = std::getenv("ATRIUM_INSTANCE_NAME");
    report.add(checkInstanceLock(instanceName(replacement ? replacement : "")));
    // Only Error lines set the exit code. Warnings, including every "not checked" line, still exit
    // with 0.
    return report.anyError ? 1 : 0;
}

}  // namespace atrium::admin
