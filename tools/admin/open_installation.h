#pragma once
// Opening an installation's company database for a command, exactly as the shell opens it
// (which also stores the string that opened it as value 1 of the settings file).
#include <filesystem>

namespace atrium {
class DbConnection;
}

namespace atrium::admin {

// Makes `dir` the installation directory and opens its database on `db`. When no connection
// string opens it, says so on standard error ("atrium-admin <command>: ...", with the driver's
// message) and gives false.
bool openInstallationDatabase(DbConnection& db, const std::filesystem::path& dir,
                              const char* command);

}  // namespace atrium::admin
