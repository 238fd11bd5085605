#pragma once
// Which tables and indexes of the company schema a database lacks.
#include <string>
#include <vector>

namespace atrium {
class DbConnection;
}

namespace atrium::admin {

std::vector<std::string> missingCompanyTables(DbConnection& db);

// What keeps the connection's database from being a company database: "no company tables (the
// driver's word)" when it lacks every one (an empty or damaged file), else the tables it lacks;
// "" when it has them all.
std::string companyTablesProblem(DbConnection& db);

// The names of the indexes the database lacks (demo/company_indexes.h); false with `error` when
// its catalogue cannot be read or its kind is unknown.
bool missingCompanyIndexes(DbConnection& db, std::vector<std::string>& names, std::string& error);

}  // namespace atrium::admin
