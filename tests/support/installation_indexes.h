#pragma once
// The indexes of an installation's company database, read from the database's own catalogue
// through `atrium-admin sql`, and dropped again to make the database of an installation made
// before its indexes existed.
#include <set>
#include <string>

#include "support/demo_installation.h"

namespace atrium::test {

enum class IndexCatalogue { Sqlite, PostgreSql, MariaDb };

// The names of the indexes on the company tables (not those that keys make by themselves).
std::set<std::string> installationIndexes(const DemoInstallation& demo, IndexCatalogue catalogue);

// Drops every index installationIndexes lists; the rows stay.
void dropInstallationIndexes(const DemoInstallation& demo, IndexCatalogue catalogue);

}  // namespace atrium::test
