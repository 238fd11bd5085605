#pragma once
// The embedded company database of the demo installation: every table the shell reads or
// writes, filled for a small manufacturing company (accounts and roles, modules with grants,
// business objects, document forms with today's documents, reports, plug-in bindings, the
// workbench and reminders). The content lives in the SQL scripts under sql/.
#include <filesystem>
#include <string>

#include "demo/server_schema.h"

namespace atrium {
class DbConnection;
}

namespace atrium::demo {

// Creates every company table, empty, with its indexes, on the open connection `db`: the demo's
// schema, the one definition of the company tables (the tests build their databases with it
// too). False with `error` saying which statement failed.
bool createCompanySchema(DbConnection& db, std::string& error);

// Creates the SQLite database `dbFile` through the SQLite ODBC driver, with `extension` (the
// library that gives now()) loaded, so every text reaches the file as the GBK the shell
// writes. The file is built under a temporary name beside `dbFile` and renamed over it when
// complete; on failure nothing is left behind, an existing `dbFile` stays as it was, and
// `error` says what went wrong.
bool createDemoDatabase(const std::filesystem::path& dbFile, const std::filesystem::path& extension,
                        std::string& error);

// Creates the demo's tables and data in the database server's database that `db` is connected
// to, with the schema in the server's types (server_schema.h). A database that already holds
// tables is refused unless `replace` is set; then every table is dropped first. False with
// `error` saying why.
bool fillServerDemoDatabase(DbConnection& db, SchemaServer server, bool replace,
                            std::string& error);

// For `atrium-admin demo DIR`: creates DIR/data/company.db with the now() extension that the
// installation holds (installPrograms has copied it there). Throws std::runtime_error with the
// reason on failure.
void installDemoDatabase(const std::filesystem::path& dir);

}  // namespace atrium::demo
