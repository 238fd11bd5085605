#include <cstdio>

#include "args.h"
#include "commands.h"
#include "company/open_connection.h"
#include "db/db_connection.h"
#include "db/odbc_diagnostics.h"
#include "db/odbc_drivers.h"
#include "open_installation.h"
#include "schema_presence.h"

namespace atrium::admin {
namespace {

// Names each ODBC driver that the installation's connection strings need and the driver
// manager does not know, so a missing driver is not mistaken for a server that is down.
void reportMissingDrivers(const std::filesystem::path& dir) {
    auto forms = connectionStringsFor(readConnectionSettings(dir), dir);
    if (!forms) return;
    for (const std::string& driver : missingOdbcDrivers(*forms))
        std::fprintf(stderr,
                     "atrium-admin check: ODBC driver \"%s\" is not registered "
                     "(odbcinst -q -d lists the registered drivers)\n",
                     driver.c_str());
}

}  // namespace

// Opens the installation's database exactly as the shell does (which also stores the string
// that opened it as value 1 of the settings file) and says which string that was.
int cmdCheck(const std::vector<std::string>& argv) {
    Args args = parseArgs(argv);
    args.allowOnly({});
    if (args.words.size() != 1) throw UsageError("check takes one DIR");
    const std::filesystem::path dir = std::filesystem::absolute(args.words[0]);
    reportMissingDrivers(dir);
    DbConnection db;
    if (!openInstallationDatabase(db, dir, "check")) return 1;
    const std::string opened = maskPasswords(readConnectionSettings(dir).lastConnectionString);
    // A file that is empty or no database at all opens too: what it holds decides.
    if (const std::string problem = companyTablesProblem(db); !problem.empty()) {
        std::fprintf(stderr,
                     "atrium-admin check: %s opened the database, but it has %s: the shell "
                     "cannot work on it\n  `atrium-admin doctor %s` tells what to do\n",
                     opened.c_str(), problem.c_str(), dir.c_str());
        return 1;
    }
    std::printf("connected: %s\n", opened.c_str());
    return 0;
}

}  // namespace atrium::admin
