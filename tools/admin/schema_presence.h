#pragma once
// Which tables and indexes of the company schema a database lacks.
#include <string>
#include <vector>

namespace atrium {
class DbConnection;
}

namespace atrium::admin {

// The database kind of an installation as the schema sees it.
enum class SchemaDialect { Sqlite, PostgreSql, MySql };

std::vector<std::string> missingCompanyTables(DbConnection& db);
std::vector<std::string> missingCompanyIndexes(DbConnection& db, SchemaDialect dialect);

}  // namespace atrium::admin
