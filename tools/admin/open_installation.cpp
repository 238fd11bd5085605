/*
 * Opens an installation's company database for the admin commands in two ways.
 * openInstallationDatabase goes through openConnection as the shell does. openLeavingSettings
 * reads and deciphers lib/Connect.dat itself, tries the strings from connectionStringsFor and
 * reports any failure through an error string. Both first refuse settings files, or an embedded
 * SQLite file, that is a FIFO, a device or a folder, so that no open waits on them. Where the
 * settings sign in persons, administratorSignIn supplies the administrator that main chose through
 * chooseAdministrator, and caches the resulting SignIn in processState().signIn so that later
 * calls reuse it.
 */
#include "open_installation.h"

#include <cstdio>
#include <cstdlib>

#include "company/connection_settings.h"
#include "company/open_connection.h"
#include "company/server_login.h"
#include "company/wire_encryption.h"
#include "config/process_state.h"
#include "config/settings.h"
#include "db/db_connection.h"
#include "db/odbc_drivers.h"
#include "file_kind.h"
#include "password_input.h"
#include "text/ascii.h"

namespace atrium::admin {

namespace {

// Used until chooseAdministrator is called: "admin" names the command in the prompt, and no
// account means installationSettings().adminAccount.
std::string administratorCommand = "admin";
std::optional<std::string> administratorAccount;

// The settings of lib/Connect.dat, when they can be read.
std::optional<ConnectionSettings> settingsOf(const std::filesystem::path& dir) {
    ConnectionFileRead file = readConnectionFile(dir);
    // Any status other than Ok gives nothing; callers then skip the administrator sign-in and the
    // login server.
    if (file.status != SealedFileStatus::Ok) return std::nullopt;
    return decipherConnectionSettings(dir, file.ciphered);
}

// The value of "Database=" in a connection string ("" when it has none).
std::string databaseAttribute(const std::string& connectionString) {
    // Splits the string on ';' and compares each key case-insensitively, returning the first
    // match's value as it stands. For example, "Driver=SQLite3;DATABASE=/i/data/company.db" gives
    // "/i/data/company.db".
    size_t start = 0;
    while (start < connectionString.size()) {
        size_t end = connectionString.find(';', start);
        if (end == std::string::npos) end = connectionString.size();
        const std::string piece = connectionString.substr(start, end - start);
        const size_t eq = piece.find('=');
        if (eq != std::string::npos && asciiLower(piece.substr(0, eq)) == "database")
            return piece.substr(eq + 1);
        // After the last piece, end equals the size, so start becomes size + 1 and the loop stops.
        start = end + 1;
    }
    return "";
}

}  // namespace

void chooseAdministrator(const std::string& command, const std::optional<std::string>& account) {
    administratorCommand = command;
    administratorAccount = account;
}

const SignIn* administratorSignIn(const ConnectionSettings& settings, std::string& error) {
    // Returns nullptr with error untouched when the settings do not sign in persons, and nullptr
    // with error set when no password could be read. Callers tell the two cases apart by error.
    if (!signsInPersons(settings)) return nullptr;
    std::optional<SignIn>& held = processState().signIn;
    if (held) return &*held;
    const std::string account = administratorAccount.value_or(installationSettings().adminAccount);
    // A password from the environment is used even when it is empty, and it is cached like a typed
    // one.
    if (const char* given = std::getenv("ATRIUM_ADMIN_PASSWORD")) {
        held = SignIn(account, given);
        return &*held;
    }
    std::optional<std::string> typed =
        readPassword(administratorCommand.c_str(),
                     "password of the administrator " + account + " on the server: ", false);
    // Nothing is cached on failure, so a later call asks for the password again.
    if (!typed) {
        error = "no password to sign in to the server as the administrator " + account +
                " (ATRIUM_ADMIN_PASSWORD, or typed at the terminal)";
        return nullptr;
    }
    held = SignIn(account, *typed);
    return &*held;
}

std::string signInRefusal(const ConnectionSettings& settings, const SignIn& person,
                          const std::string& driverError) {
    return "cannot sign in to the server as " + person.account + " (server login " +
           serverLoginFor(settings.database, person.account) +
           "): wrong password, a locked or unknown login, or the server cannot be reached: " +
           driverError;
}

std::optional<std::filesystem::path> embeddedDatabaseFile(const ConnectionSettings& settings) {
    // Only kind 4 with the SQLite3 driver name (in any case) counts as embedded. A missing or
    // empty Database attribute gives nothing, so no file check is made.
    if (databaseKind(settings.kindText) != 4 ||
        !equalsIgnoringAsciiCase(driverNameOf(settings.database), "SQLite3"))
        return std::nullopt;
    const std::string file = databaseAttribute(settings.database);
    if (file.empty()) return std::nullopt;
    return std::filesystem::path(file);
}

std::string settingsFilesProblem(const std::filesystem::path& dir) {
    // The file named by settingsFile is checked before lib/Connect.dat, and the first problem
    // found is returned.
    for (const std::filesystem::path& file : {settingsFile(dir), connectionSettingsPath(dir)})
        if (std::string problem = irregularFileProblem(file); !problem.empty()) return problem;
    return "";
}

std::string embeddedDatabaseProblem(const std::filesystem::path& dir) {
    // Returns "" when a settings file is itself irregular: settingsFilesProblem reports that case,
    // and reading the file could wait on it.
    if (!settingsFilesProblem(dir).empty()) return "";
    ConnectionFileRead file = readConnectionFile(dir);
    if (file.status != SealedFileStatus::Ok) return "";
    const auto embedded = embeddedDatabaseFile(decipherConnectionSettings(dir, file.ciphered));
    if (!embedded) return "";
    const std::string problem = irregularFileProblem(*embedded);
    return problem.empty() ? "" : "the company database " + problem;
}

bool openInstallationDatabase(DbConnection& db, const std::filesystem::path& dir,
                              const char* command, int statementSeconds) {
    processState().installationDir = dir;
    // Both problems are computed before the loop, but the second is "" whenever the first is set,
    // so at most one message is printed.
    for (const std::string& problem : {settingsFilesProblem(dir), embeddedDatabaseProblem(dir)}) {
        if (problem.empty()) continue;
        std::fprintf(stderr, "atrium-admin %s: %s\n", command, problem.c_str());
        return false;
    }
    db.setStatementTimeLimit(statementSeconds);
    const std::optional<ConnectionSettings> settings = settingsOf(dir);
    std::string error;
    // With unreadable settings person stays null, and a failed open is reported with the generic
    // connection message.
    const SignIn* person = settings ? administratorSignIn(*settings, error) : nullptr;
    if (!error.empty()) {
        std::fprintf(stderr, "atrium-admin %s: %s\n", command, error.c_str());
        return false;
    }
    if (openConnection(db, dir)) return true;
    // A refusal names the administrator's server login only when a person sign-in was used.
    if (person)
        std::fprintf(stderr, "atrium-admin %s: %s\n", command,
                     signInRefusal(*settings, *person, db.lastError()).c_str());
    else
        std::fprintf(stderr, "atrium-admin %s: %s\n%s\n", command, kConnectionFailedMessage,
                     db.lastError().c_str());
    return false;
}

bool openLeavingSettings(DbConnection& db, const std::filesystem::path& dir, std::string& error,
                         int statementSeconds) {
    // error is assigned in the if-initializer, so after this check it holds "". The test of error
    // after administratorSignIn relies on that.
    if (error = settingsFilesProblem(dir); !error.empty()) return false;
    db.setStatementTimeLimit(statementSeconds);
    ConnectionFileRead file = readConnectionFile(dir);
    if (file.status != SealedFileStatus::Ok) {
        // OpenFailed gives "cannot be opened"; every other status that is not Ok gives "cannot be
        // read".
        error = connectionSettingsPath(dir).string() + " cannot be " +
                (file.status == SealedFileStatus::OpenFailed ? "opened" : "read");
        return false;
    }
    const ConnectionSettings settings = decipherConnectionSettings(dir, file.ciphered);
    if (const auto embedded = embeddedDatabaseFile(settings)) {
        if (const std::string problem = irregularFileProblem(*embedded); !problem.empty()) {
            error = "the company database " + problem;
            return false;
        }
    }
    // This comes after the file checks, so an irregular settings file or embedded database fails
    // before any password is asked for.
    const SignIn* person = administratorSignIn(settings, error);
    if (!error.empty()) return false;
    std::optional<std::vector<std::string>> forms = connectionStringsFor(settings, dir, person);
    // A nullopt from connectionStringsFor is reported as a missing database file, named by the
    // settings' database string.
    if (!forms) {
        error = "the database file " + settings.database + " does not exist";
        return false;
    }
    // MariaDB's connector may have gone on unencrypted where the settings want encryption.
    if (db.openFirstOf(*forms, person != nullptr) &&
        keepsWireEncryption(db, databaseKind(settings.kindText),
                            parseConnectionOptions(settings.options)))
        return true;
    // This is reached both when no string opens the database and when keepsWireEncryption rejects
    // an open connection; either way the message uses db.lastError().
    error = person ? signInRefusal(settings, *person, db.lastError())
                   : "cannot connect: " + db.lastError();
    return false;
}

std::optional<LoginServer> loginServerOf(DbConnection& db, const std::filesystem::path& dir) {
    const std::optional<ConnectionSettings> settings = settingsOf(dir);
    // Returns nothing when lib/Connect.dat cannot be read or its settings do not sign in persons.
    if (!settings || !signsInPersons(*settings)) return std::nullopt;
    return LoginServer{db, databaseKind(settings->kindText), settings->database};
}

bool hasTable(DbConnection& db, const std::string& table) {
    // No row is read: the answer is only whether the database knows the table.
    ResultSet rows = db.query("select count(*) from " + table + " where 1=0");
    const bool answered = db.lastError().empty();
    rows.close();
    return answered;
}

bool openInstallationTable(DbConnection& db, const std::filesystem::path& dir,
                           const std::string& table, const char* command) {
    processState().installationDir = dir;
    // This path uses openLeavingSettings, so the settings file is left as it is. A missing table
    // is reported with the driver error of the hasTable query and a pointer to doctor.
    if (std::string error; !openLeavingSettings(db, dir, error)) {
        std::fprintf(stderr, "atrium-admin %s: %s\n", command, error.c_str());
        return false;
    }
    if (hasTable(db, table)) return true;
    std::fprintf(stderr,
                 "atrium-admin %s: the company database has no table %s (%s)\n"
                 "  `atrium-admin doctor %s` lists what is missing\n",
                 command, table.c_str(), db.lastError().c_str(), dir.c_str());
    return false;
}

}  // namespace atrium::admin
