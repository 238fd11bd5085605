/*
 * Rewrites the SQLite schema script for a database server by plain text substitution.
 * serverSchemaSql copies the script and applies each replacement of the chosen server's table in
 * order, replacing every occurrence. schemaServerOfKind maps a kind number to the server.
 */
#include "demo/server_schema.h"

#include <utility>

namespace atrium::demo {
namespace {

struct Replacement {
    std::string_view from;
    std::string_view to;
};

constexpr char kSqliteKey[] = "ID integer primary key autoincrement";
constexpr char kSqliteDate[] = " datetime collate DATEORDER";

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text. Without this, a replacement that contains its
    // own pattern, such as "] text" becoming "] text collate …", would be matched again without
    // end.
    for (size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

}  // namespace

bool schemaServerOfKind(int kind, SchemaServer& server) {
    if (kind == 7)
        server = SchemaServer::PostgreSql;
    else if (kind == 0)
        server = SchemaServer::MySql;
    else
        return false;
    return true;
}

std::string serverSchemaSql(std::string_view sqliteSchema, SchemaServer server) {
    // The type patterns begin with "]", so they only match a bracketed column name followed by its
    // type.
    static const Replacement kPostgreSql[] = {{kSqliteKey, "[ID] serial primary key"},
                                              {kSqliteDate, " timestamp"},
                                              {"] text", "] text collate \"zh-x-icu\""}};
    static const Replacement kMySql[] = {{kSqliteKey, "[ID] integer primary key auto_increment"},
                                         {kSqliteDate, " datetime"},
                                         {"] numeric", "] double"},
                                         {"] text", "] text character set gbk collate gbk_bin"}};
    std::string sql(sqliteSchema);
    if (server == SchemaServer::PostgreSql)
        for (const Replacement& r : kPostgreSql) replaceAll(sql, r.from, r.to);
    else
        for (const Replacement& r : kMySql) replaceAll(sql, r.from, r.to);
    return sql;
}

}  // namespace atrium::demo
