#include <cstdio>

#include "args.h"
#include "commands.h"
#include "db/db_connection.h"
#include "db/odbc_diagnostics.h"
#include "open_installation.h"
#include "records/open_connection.h"

namespace atrium::admin {

// Opens the installation's database exactly as the shell does (which also stores the string
// that opened it as value 1 of the settings file) and says which string that was.
int cmdCheck(const std::vector<std::string>& argv) {
    Args args = parseArgs(argv);
    args.allowOnly({});
    if (args.words.size() != 1) throw UsageError("check takes one DIR");
    const std::filesystem::path dir = std::filesystem::absolute(args.words[0]);
    DbConnection db;
    if (!openInstallationDatabase(db, dir, "check")) return 1;
    std::printf("connected: %s\n",
                maskPasswords(readConnectionSettings(dir).lastConnectionString).c_str());
    return 0;
}

}  // namespace atrium::admin
