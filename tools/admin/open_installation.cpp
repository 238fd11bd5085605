#include "open_installation.h"

#include <cstdio>

#include "db/db_connection.h"
#include "platform/program_dir.h"
#include "records/open_connection.h"

namespace atrium::admin {

bool openInstallationDatabase(DbConnection& db, const std::filesystem::path& dir,
                              const char* command) {
    setInstallationDirectory(dir);
    if (openConnection(db, dir)) return true;
    std::fprintf(stderr, "atrium-admin %s: %s\n%s\n", command, kConnectionFailedMessage,
                 db.lastError().c_str());
    return false;
}

}  // namespace atrium::admin
