#include "demo/demo_database.h"

#include <unistd.h>
#include <stdexcept>
#include <system_error>

#include "db/datetime.h"
#include "db/db_connection.h"
#include "db/sqlite_connection.h"
#include "demo/demo_script.h"
#include "demo/demo_sql.h"
#include "platform/program_dir.h"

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

bool runScripts(DbConnection& db, const DateTime& now, std::string& error) {
    for (const DemoScript& script : demoScripts()) {
        std::string sql;
        try {
            sql = expandDateMarkers(script.sql, now);
        } catch (const std::invalid_argument& e) {
            error = std::string("demo script '") + script.name + "': " + e.what();
            return false;
        }
        if (!runStatements(db, script.name, sql, error)) return false;
    }
    return true;
}

// Builds the whole database in `file`, which does not exist yet.
bool buildDatabase(const fs::path& file, const fs::path& extension, std::string& error) {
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
    if (!runScripts(db, now, error)) return false;
    if (!db.execute("commit")) {
        error = "cannot complete " + file.string() + ": " + db.lastError();
        return false;
    }
    db.close();
    return true;
}

void removeQuietly(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    fs::remove(file.string() + "-journal", ignored);
}

}  // namespace

bool createCompanySchema(DbConnection& db, std::string& error) {
    error.clear();
    return runStatements(db, "schema", kDemoSchemaSql, error);
}

bool createDemoDatabase(const fs::path& dbFile, const fs::path& extension, std::string& error) {
    error.clear();
    const fs::path target = fs::absolute(dbFile);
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
    if (!fs::is_directory(target.parent_path(), ec)) {
        error = "the folder " + target.parent_path().string() + " does not exist";
        return false;
    }
    const fs::path building =
        target.string() + ".building-" + std::to_string(static_cast<long>(getpid()));
    removeQuietly(building);
    bool ok = buildDatabase(building, fs::absolute(extension), error);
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

void installDemoDatabase(const fs::path& dir) {
    const fs::path extension = dir / kNowExtensionFileName;
    std::string error;
    if (!createDemoDatabase(dir / "data" / "company.db", extension, error))
        throw std::runtime_error(error);
}

}  // namespace atrium::demo
