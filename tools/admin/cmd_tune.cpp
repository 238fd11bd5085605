// atrium-admin tune DIR: gives the company database of an existing installation the indexes
// that the schema defines and it lacks (demo/company_indexes.h), whatever its kind. Rows are
// not touched; running it again adds nothing.
#include <cstdio>

#include "args.h"
#include "commands.h"
#include "db/db_connection.h"
#include "demo/company_indexes.h"
#include "open_installation.h"
#include "schema_presence.h"

namespace atrium::admin {

int cmdTune(const std::vector<std::string>& argv) {
    Args args = parseArgs(argv);
    args.allowOnly({});
    if (args.words.size() != 1) throw UsageError("tune takes one DIR");
    DbConnection db;
    const std::filesystem::path dir = std::filesystem::absolute(args.words[0]);
    if (!openInstallationDatabase(db, dir, "tune", kBuildingStatementSeconds)) return 1;
    // An empty or damaged file has every index of the tables it has: none.
    if (const std::string problem = companyTablesProblem(db); !problem.empty()) {
        std::fprintf(stderr,
                     "atrium-admin tune: the company database has %s; nothing added\n"
                     "  `atrium-admin doctor %s` tells what to do\n",
                     problem.c_str(), dir.c_str());
        return 1;
    }
    std::vector<demo::CompanyIndex> added;
    std::string error;
    const bool ok = demo::addMissingIndexes(db, added, error);
    for (const demo::CompanyIndex& index : added)
        std::printf("added index %s\n", demo::describeIndex(index).c_str());
    if (!ok) {
        std::fprintf(stderr, "atrium-admin tune: %s\n", error.c_str());
        return 1;
    }
    if (added.empty())
        std::printf("every index is there; nothing added\n");
    else
        std::printf("%zu %s added\n", added.size(), added.size() == 1 ? "index" : "indexes");
    return 0;
}

}  // namespace atrium::admin
