#pragma once
// Opening an installation's company database for a command, exactly as the shell opens it
// (which also stores the string that opened it as value 1 of the settings file).
#include <filesystem>
#include <string>

#include "db/time_limits.h"

namespace atrium {
class DbConnection;
}

namespace atrium::admin {

// The most a statement of a command waits for the server. Commands that read or change a few
// rows wait as long as connecting may; those that build tables and indexes, and an
// administrator's own statement, may take longer on a large database.
inline constexpr int kStatementSeconds = kConnectSeconds;
inline constexpr int kBuildingStatementSeconds = 600;

// Makes `dir` the installation directory and opens its database on `db`, its statements
// limited to `statementSeconds`. When no connection string opens it, says so on standard error
// ("atrium-admin <command>: ...", with the driver's message) and gives false.
bool openInstallationDatabase(DbConnection& db, const std::filesystem::path& dir,
                              const char* command, int statementSeconds = kStatementSeconds);

// Opens the database of the installation's settings with the connection strings of its kind,
// tried in the shell's order. Unlike the shell (and openInstallationDatabase) it leaves the
// settings file as it is and never ends the program: false with `error` saying why (the file
// cannot be read, the database file does not exist, no string connected).
bool openLeavingSettings(DbConnection& db, const std::filesystem::path& dir, std::string& error,
                         int statementSeconds = kStatementSeconds);

// True when the connection's database has `table` (a query of it is accepted).
bool hasTable(DbConnection& db, const std::string& table);

// Makes `dir` the installation directory, opens its database with openLeavingSettings and
// checks that it holds `table`. False after saying on standard error what failed.
bool openInstallationTable(DbConnection& db, const std::filesystem::path& dir,
                           const std::string& table, const char* command);

}  // namespace atrium::admin
