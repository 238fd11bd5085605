#include "demo/demo_database.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <system_error>

#include "db/datetime.h"
#include "db/db_connection.h"
#include "db/sqlite_connection.h"
#include "demo/company_indexes.h"
#include "demo/demo_script.h"
#include "demo/demo_sql.h"
#include "demo/server_schema.h"
#include "platform/atomic_file.h"
#include "platform/program_dir.h"
#include "platform/trusted_links.h"

namespace atrium::demo {
namespace {

namespace fs = std::filesystem;

// The start of a statement, enough to find it in its script.
std::string excerpt(const std::string& statement) {
    const size_t kLength = 160;
    return statement.size() <= kLength ? statement : statement.substr(0, kLength) + " ...";
}

// Runs the statements of one script whose date markers are already replaced.
bool runStatements(DbConnection& db, const char* name, const std::string& sql, std::string& error) {
    for (const std::string& statement : splitSqlScript(sql)) {
        if (db.execute(statement)) continue;
        error = std::string("demo script '") + name + "' failed: " + db.lastError() +
                "\n  statement: " + excerpt(statement);
        return false;
    }
    return true;
}

// Gives the database every index of its tables (company_indexes.h).
bool addIndexes(DbConnection& db, std::string& error) {
    std::vector<CompanyIndex> added;
    return addMissingIndexes(db, added, error);
}

// Runs the scripts in order, then adds the indexes; `schema` gives the schema script as the
// database takes it.
bool runScripts(DbConnection& db, const std::vector<DemoScript>& scripts, const DateTime& now,
                const std::function<std::string(std::string_view)>& schema, std::string& error) {
    for (const DemoScript& script : scripts) {
        std::string sql;
        try {
            sql = expandDateMarkers(
                script.sql == kDemoSchemaSql ? schema(script.sql) : std::string(script.sql), now);
        } catch (const std::invalid_argument& e) {
            error = std::string("demo script '") + script.name + "': " + e.what();
            return false;
        }
        if (!runStatements(db, script.name, sql, error)) return false;
    }
    return addIndexes(db, error);
}

// Builds the whole database in `file`, which does not exist yet.
bool buildDatabase(const fs::path& file, const fs::path& extension,
                   const std::vector<DemoScript>& scripts, std::string& error) {
    DbConnection db;
    if (!db.open(sqliteConnectionString(file, extension))) {
        error = "cannot create " + file.string() + ": " + db.lastError();
        return false;
    }
    // The documents and reminders are dated by the database's own clock, as the shell reads it.
    const DateTime now = parseDateTime(db.query("select now()").readField(1));
    if (now == kUnreadableDateTime) {
        error = "the database does not answer \"select now()\": the extension " +
                extension.string() + " did not load";
        return false;
    }
    // One transaction: the driver would otherwise commit (and sync) every statement alone.
    if (!db.execute("begin")) {
        error = "cannot start writing " + file.string() + ": " + db.lastError();
        return false;
    }
    if (!runScripts(
            db, scripts, now, [](std::string_view sql) { return std::string(sql); }, error))
        return false;
    if (!db.execute("commit")) {
        error = "cannot complete " + file.string() + ": " + db.lastError();
        return false;
    }
    db.close();
    return true;
}

// The database's clock, as the shell reads it: documents and reminders are dated by it.
bool databaseNow(DbConnection& db, DateTime& now, std::string& error) {
    now = parseDateTime(db.query("select now()").readField(1));
    if (now != kUnreadableDateTime) return true;
    error = "the database does not answer \"select now()\": " + db.lastError();
    return false;
}

struct ServerTable {
    std::string name;
    bool view = false;
};

// The tables and views in the connection's database, the views first: a view is dropped as a
// view, and before the tables it reads.
std::vector<ServerTable> serverTables(DbConnection& db, SchemaServer server) {
    std::vector<ServerTable> tables;
    ResultSet rs = db.query(server == SchemaServer::PostgreSql
                                ? "select table_name,table_type from information_schema.tables "
                                  "where table_schema=current_schema()"
                                : "select table_name,table_type from information_schema.tables "
                                  "where table_schema=database()");
    for (rs.first(); !rs.isPastLast(); rs.next())
        tables.push_back({rs.readField(1), rs.readField(2) == "VIEW"});
    rs.close();
    std::stable_partition(tables.begin(), tables.end(),
                          [](const ServerTable& t) { return t.view; });
    return tables;
}

// A table name in the server's own quotes, with those quotes doubled inside.
std::string quotedTableName(const std::string& name, SchemaServer server) {
    const char quote = server == SchemaServer::PostgreSql ? '"' : '`';
    std::string quoted(1, quote);
    for (char c : name) {
        quoted += c;
        if (c == quote) quoted += c;
    }
    return quoted + quote;
}

void removeQuietly(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    fs::remove(file.string() + "-journal", ignored);
}

bool createSqliteDatabase(const fs::path& dbFile, const fs::path& extension,
                          const std::vector<DemoScript>& scripts, std::string& error) {
    error.clear();
    // The folder may be shared with the installation's group: the file is reached without a
    // link anybody else may have put there, and made under its path with no link in it.
    const std::optional<ReachedFile> reached = reachFile(dbFile);
    if (!reached) {
        const std::optional<fs::path> link = takeRefusedLink();
        error =
            link ? link->string() + " is a symbolic link in a folder others may write; refused"
                 : "the folder " + fs::absolute(dbFile).parent_path().string() + " does not exist";
        return false;
    }
    const fs::path target = reached->path();
    std::error_code ec;
    if (!fs::is_regular_file(extension, ec)) {
        error = "the SQLite extension " + extension.string() + " does not exist";
        return false;
    }
    for (const fs::path& path : {target, fs::absolute(extension)}) {
        if (path.string().find(';') != std::string::npos) {
            error = "the path " + path.string() +
                    " contains ';', which the SQLite ODBC driver cannot take";
            return false;
        }
    }
    const fs::path building =
        target.string() + ".building-" + std::to_string(static_cast<long>(getpid()));
    removeQuietly(building);
    bool ok = buildDatabase(building, fs::absolute(extension), scripts, error);
    // The shells of every user the installation's folder admits write the database.
    if (ok && !setRegularFileMode(building, newFileMode(target.parent_path()))) {
        error = "cannot set the permissions of " + building.string();
        ok = false;
    }
    if (ok) {
        fs::rename(building, target, ec);
        if (ec) {
            error = "cannot rename " + building.string() + " to " + target.string() + ": " +
                    ec.message();
            ok = false;
        }
    }
    if (!ok) removeQuietly(building);
    return ok;
}

bool fillServerDatabase(DbConnection& db, SchemaServer server, bool replace,
                        const std::vector<DemoScript>& scripts, std::string& error) {
    error.clear();
    const std::vector<ServerTable> tables = serverTables(db, server);
    if (!tables.empty() && !replace) {
        error = "the database already holds " + std::to_string(tables.size()) +
                " tables (use --force to replace them)";
        return false;
    }
    for (const ServerTable& table : tables) {
        const std::string drop = std::string(table.view ? "drop view" : "drop table") +
                                 " if exists " + quotedTableName(table.name, server) +
                                 (server == SchemaServer::PostgreSql ? " cascade" : "");
        if (!db.execute(drop)) {
            error = "cannot empty the database: " + db.lastError();
            return false;
        }
    }
    DateTime now;
    if (!databaseNow(db, now, error)) return false;
    return runScripts(
        db, scripts, now, [server](std::string_view sql) { return serverSchemaSql(sql, server); },
        error);
}

}  // namespace

bool createCompanySchema(DbConnection& db, std::string& error) {
    error.clear();
    return runStatements(db, "schema", kDemoSchemaSql, error) && addIndexes(db, error);
}

bool createDemoDatabase(const fs::path& dbFile, const fs::path& extension, std::string& error) {
    return createSqliteDatabase(dbFile, extension, demoScripts(), error);
}

bool createCompanyDatabase(const fs::path& dbFile, const fs::path& extension, std::string& error) {
    return createSqliteDatabase(dbFile, extension, companyScripts(), error);
}

bool fillServerDemoDatabase(DbConnection& db, SchemaServer server, bool replace,
                            std::string& error) {
    return fillServerDatabase(db, server, replace, demoScripts(), error);
}

bool fillServerCompanyDatabase(DbConnection& db, SchemaServer server, bool replace,
                               std::string& error) {
    return fillServerDatabase(db, server, replace, companyScripts(), error);
}

void installDemoDatabase(const fs::path& dir) {
    const fs::path extension = dir / kNowExtensionFileName;
    std::string error;
    if (!createDemoDatabase(dir / "data" / "company.db", extension, error))
        throw std::runtime_error(error);
}

}  // namespace atrium::demo
