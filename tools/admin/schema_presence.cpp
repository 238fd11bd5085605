/*
 * Compares a database against the company schema: tables by name through hasTable, and indexes
 * through demo::findMissingIndexes. It also turns the missing tables into a single message.
 */
#include "schema_presence.h"

#include "db/db_connection.h"
#include "demo/company_indexes.h"
#include "demo/schema_names.h"
#include "open_installation.h"

namespace atrium::admin {

std::vector<std::string> missingCompanyTables(DbConnection& db) {
    std::vector<std::string> missing;
    for (const std::string& table : demo::companyTableNames())
        if (!hasTable(db, table)) missing.push_back(table);
    return missing;
}

std::string companyTablesProblem(DbConnection& db) {
    const std::vector<std::string> missing = missingCompanyTables(db);
    if (missing.empty()) return "";
    // When every table is missing, the driver's last error is added. Otherwise the names are
    // joined, as in "the company tables a, b are missing".
    if (missing.size() == demo::companyTableNames().size())
        return "no company tables (" + db.lastError() + ")";
    std::string names;
    for (const std::string& table : missing) names += (names.empty() ? "" : ", ") + table;
    return missing.size() == 1 ? "the company table " + names + " is missing"
                               : "the company tables " + names + " are missing";
}

bool missingCompanyIndexes(DbConnection& db, std::vector<std::string>& names, std::string& error) {
    std::vector<demo::CompanyIndex> missing;
    if (!demo::findMissingIndexes(db, missing, error)) return false;
    // names is cleared only after the lookup succeeded, so on failure it keeps what it held.
    names.clear();
    for (const demo::CompanyIndex& index : missing) names.push_back(index.name);
    return true;
}

}  // namespace atrium::admin
