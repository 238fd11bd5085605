#pragma once
// The pieces of an installation that `demo` and `init` both write: the installation files,
// the connection settings (embedded SQLite or a database server), the preferences, the help
// page and the error log, and the checks of their command lines.
#include <filesystem>
#include <optional>
#include <string>

#include "args.h"

namespace atrium {
class DbConnection;
struct ConnectionSettings;
}  // namespace atrium

namespace atrium::admin {

// ": <link> is a symbolic link in a folder others may write; refused" when the latest file
// operation failed for that link, else "".
std::string refusedLinkReason();

// Throws std::runtime_error "cannot write <what>" when `ok` is false, followed by the refused
// link when that is why.
void checkWritten(bool ok, const std::filesystem::path& what);

// The --kind of a command that may put its database on a server: nothing for the embedded
// database; 7 or 0 otherwise. Throws UsageError for another kind or for server options
// without --kind, for a server option that cannot be stored, and for --tls or --ca that do not
// fit (tls_options.h).
std::optional<std::string> serverKindOption(const Args& args, const char* command);

// Fails with a UsageError when `dir` cannot be stored in lib/Connect.dat, which names the
// embedded database by its path.
void requireStorableFolder(const std::filesystem::path& dir);

// True (after saying so on standard error) when `dir` already holds an installation and
// --force was not given.
bool refuseExistingInstallation(const std::filesystem::path& dir, const Args& args,
                                const char* command);

// lib/Connect.dat for the embedded SQLite database data/company.db under `dir`.
void writeEmbeddedConnection(const std::filesystem::path& dir);
// The settings of a server of kind 7 (PostgreSQL) or 0 (MySQL) from --kind, --server, --port,
// --database, --user and --password, encrypted as --tls and --ca say.
ConnectionSettings serverSettings(const Args& args);
// lib/Connect.dat for those settings.
void writeServerConnection(const std::filesystem::path& dir, const Args& args);
// lib/Connect.dat where every person signs in as themselves: the server, port, database, kind
// and options "sign-in=person"; no user id, no password.
void writePersonConnection(const std::filesystem::path& dir, const Args& args);
// The same from settings of a server (their account, password and last connection string
// dropped, their other options kept).
void writePersonSettings(const std::filesystem::path& dir, ConnectionSettings settings);

// The database of `settings` opened with their own account (the owner's, given on the command
// line and kept nowhere), statements limited to kBuildingStatementSeconds; throws
// std::runtime_error.
DbConnection openAsOwner(const std::filesystem::path& dir, const ConnectionSettings& settings);

// The installation's database, opened as the shell opens it; throws std::runtime_error.
DbConnection openNewDatabase(const std::filesystem::path& dir);

// lib/systeminfo.dat (title, `caption` and the product's pictures), lib/userinfo.dat
// (`company`, `loginAccount`) and lib/images.dat. They mark a finished installation: write them
// last.
void writeInstallationFiles(const std::filesystem::path& dir, const std::string& caption,
                            const std::string& company, const std::string& loginAccount);

// systeminfo.ini and sysset.ini with the start values, help/helpme.htm and an empty
// lib/errorlog.dat (an existing log is kept).
void writePreferencesHelpAndLog(const std::filesystem::path& dir);

}  // namespace atrium::admin
