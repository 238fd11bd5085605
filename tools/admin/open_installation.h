#pragma once
// Opening an installation's company database for a command, exactly as the shell opens it
// (which also stores the string that opened it as value 1 of the settings file).
#include <filesystem>
#include <optional>
#include <string>

#include "db/time_limits.h"
#include "server_logins.h"

namespace atrium {
class DbConnection;
struct ConnectionSettings;
struct SignIn;
}  // namespace atrium

namespace atrium::admin {

// The file of the embedded SQLite database the settings name (kind 4 with the SQLite3 driver);
// nothing for any other database.
std::optional<std::filesystem::path> embeddedDatabaseFile(const ConnectionSettings& settings);

// Why the settings that name the database cannot be read without waiting on them: atrium.ini
// or lib/Connect.dat is a FIFO, a device or a folder ("" when neither is).
std::string settingsFilesProblem(const std::filesystem::path& dir);

// Why the installation's database cannot be opened without waiting on it: its embedded file is
// a FIFO, a device or a folder ("" when it is none of these, or the settings cannot be read).
std::string embeddedDatabaseProblem(const std::filesystem::path& dir);

// The most a statement of a command waits for the server. Commands that read or change a few
// rows wait as long as connecting may; those that build tables and indexes, and an
// administrator's own statement, may take longer on a large database.
inline constexpr int kStatementSeconds = kConnectSeconds;
inline constexpr int kBuildingStatementSeconds = 600;

// Where every person signs in to the server as themselves, each command that reads or changes
// the database signs in as an administrator: `account` (--as; the built-in administrator when
// none is given). Set once by main before the command runs; `command` names the command in what
// is said on standard error.
void chooseAdministrator(const std::string& command, const std::optional<std::string>& account);

// For settings where every person signs in as themselves: the administrator's sign-in, held by
// the process (ProcessState::signIn) from the first call on. The password comes from the
// environment variable ATRIUM_ADMIN_PASSWORD when it is set, else it is asked at the terminal
// (or read as a line of standard input). Nothing for other settings, and nothing with `error`
// saying why when no password could be read.
const SignIn* administratorSignIn(const ConnectionSettings& settings, std::string& error);

// Why the sign-in of `person` did not open the database, for what a command says: the server
// login, and the driver's reason (never the password).
std::string signInRefusal(const ConnectionSettings& settings, const SignIn& person,
                          const std::string& driverError);

// Makes `dir` the installation directory and opens its database on `db`, its statements
// limited to `statementSeconds`. When no connection string opens it, says so on standard error
// ("atrium-admin <command>: ...", with the driver's message) and gives false.
bool openInstallationDatabase(DbConnection& db, const std::filesystem::path& dir,
                              const char* command, int statementSeconds = kStatementSeconds);

// Opens the database of the installation's settings with the connection strings of its kind,
// tried in the shell's order. Unlike the shell (and openInstallationDatabase) it leaves the
// settings file as it is and never ends the program: false with `error` saying why (the file
// cannot be read, the database file does not exist or is no regular file, no string connected).
bool openLeavingSettings(DbConnection& db, const std::filesystem::path& dir, std::string& error,
                         int statementSeconds = kStatementSeconds);

// True when the connection's database has `table` (a query of it is accepted).
bool hasTable(DbConnection& db, const std::string& table);

// Where every person of the installation in `dir` signs in as themselves, the server that keeps
// their logins, managed on `db` (an administrator's connection); nothing otherwise.
std::optional<LoginServer> loginServerOf(DbConnection& db, const std::filesystem::path& dir);

// Makes `dir` the installation directory, opens its database with openLeavingSettings and
// checks that it holds `table`. False after saying on standard error what failed.
bool openInstallationTable(DbConnection& db, const std::filesystem::path& dir,
                           const std::string& table, const char* command);

}  // namespace atrium::admin
