#include "platform/table_store.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/trusted_links.h"

namespace atrium::table_store {

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<std::string> metaValue(sqlite3* db, std::string_view name) {
    Statement select(db, "SELECT value FROM atrium_meta WHERE name = ?1");
    select.bindText(1, name);
    if (!select.row()) return std::nullopt;
    return select.bytes(0);
}

bool setMetaValue(sqlite3* db, std::string_view name, std::optional<std::string_view> value) {
    Statement remove(db, "DELETE FROM atrium_meta WHERE name = ?1");
    remove.bindText(1, name);
    if (!remove.run()) return false;
    if (!value) return true;
    Statement insert(db, "INSERT INTO atrium_meta(name, value) VALUES (?1, ?2)");
    insert.bindText(1, name);
    insert.bindBytes(2, *value);
    return insert.run();
}

bool hasOwnSchemaOnly(sqlite3* db) {
    Statement schema(db, "SELECT type, name FROM sqlite_schema");
    if (!schema.ok()) return false;
    while (schema.row()) {
        const std::string type = schema.bytes(0).value_or("");
        const std::string name = schema.bytes(1).value_or("");
        const bool own = type == "table" && (name == "records" || name == "atrium_meta");
        const bool automatic = type == "index" && name.starts_with("sqlite_autoindex_atrium_meta");
        if (!own && !automatic) return false;
    }
    return true;
}

sqlite3* openDefended(const std::filesystem::path& file, int flags) {
    // SQLite opens files by name: it gets one with no link in it, and refuses a link in its
    // place should one appear meanwhile.
    const std::optional<ReachedFile> reached = reachFile(file);
    struct stat st {};
    if (!reached ||
        ::fstatat(reached->folder(), reached->name().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
        return nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(reached->path().c_str(), &db, flags | SQLITE_OPEN_NOFOLLOW, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    // A table file is a plain file anyone can craft: nothing it holds may run code of its own.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Another program may be writing the same file; wait for it rather than fail.
    sqlite3_busy_timeout(db, 5000);
    return db;
}

}  // namespace atrium::table_store
