#include "schema_presence.h"

#include "db/db_connection.h"
#include "db/sql_text.h"
#include "demo/schema_names.h"
#include "open_installation.h"

namespace atrium::admin {

std::vector<std::string> missingCompanyTables(DbConnection& db) {
    std::vector<std::string> missing;
    for (const std::string& table : demo::companyTableNames())
        if (!hasTable(db, table)) missing.push_back(table);
    return missing;
}

std::vector<std::string> missingCompanyIndexes(DbConnection& db, SchemaDialect dialect) {
    std::vector<std::string> missing;
    for (const demo::SchemaIndex& index : demo::companySchemaIndexes()) {
        const std::string name = sqlQuote(index.name);
        const std::string query =
            dialect == SchemaDialect::Sqlite
                ? "select count(*) from sqlite_master where type='index' and name='" + name + "'"
            : dialect == SchemaDialect::PostgreSql
                ? "select count(*) from pg_indexes where schemaname=current_schema() and "
                  "indexname='" +
                      name + "'"
                : "select count(*) from information_schema.statistics where "
                  "table_schema=database() and index_name='" +
                      name + "'";
        if (db.query(query).readField(1) == "0") missing.push_back(index.name);
    }
    return missing;
}

}  // namespace atrium::admin
