#include "open_installation.h"

#include <cstdio>

#include "company/connection_settings.h"
#include "company/open_connection.h"
#include "config/process_state.h"
#include "db/db_connection.h"

namespace atrium::admin {

bool openInstallationDatabase(DbConnection& db, const std::filesystem::path& dir,
                              const char* command, int statementSeconds) {
    processState().installationDir = dir;
    db.setStatementTimeLimit(statementSeconds);
    if (openConnection(db, dir)) return true;
    std::fprintf(stderr, "atrium-admin %s: %s\n%s\n", command, kConnectionFailedMessage,
                 db.lastError().c_str());
    return false;
}

bool openLeavingSettings(DbConnection& db, const std::filesystem::path& dir, std::string& error,
                         int statementSeconds) {
    db.setStatementTimeLimit(statementSeconds);
    ConnectionFileRead file = readConnectionFile(dir);
    if (file.status != SealedFileStatus::Ok) {
        error = connectionSettingsPath(dir).string() + " cannot be " +
                (file.status == SealedFileStatus::OpenFailed ? "opened" : "read");
        return false;
    }
    const ConnectionSettings settings = decipherConnectionSettings(dir, file.ciphered);
    std::optional<std::vector<std::string>> forms = connectionStringsFor(settings, dir);
    if (!forms) {
        error = "the database file " + settings.database + " does not exist";
        return false;
    }
    if (db.openFirstOf(*forms)) return true;
    error = "cannot connect: " + db.lastError();
    return false;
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
