#pragma once
// The SQLite database under a table file (table_file.h): opened so that nothing the file holds
// runs code of its own, its statements and transactions, its meta values and the check that it
// holds the facility's own tables only.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace atrium::table_store {

// The regular file at `file` opened with `flags` (SQLITE_OPEN_*), triggers, views and an
// untrusted schema switched off, waiting up to five seconds for another program's lock; nothing
// when it is reached through a link in an untrusted folder (trusted_links.h), is no regular file
// or SQLite cannot open it.
sqlite3* openDefended(const std::filesystem::path& file, int flags);

bool exec(sqlite3* db, const char* sql);

class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql) {
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    void bindInteger(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    void bindText(int i, std::string_view v) {
        sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    // A non-null pointer even for empty bytes, so SQLite stores an empty blob, not NULL.
    void bindBytes(int i, std::string_view v) {
        sqlite3_bind_blob(stmt_, i, v.empty() ? "" : v.data(), static_cast<int>(v.size()),
                          SQLITE_TRANSIENT);
    }
    void bindNull(int i) { sqlite3_bind_null(stmt_, i); }
    bool row() { return ok() && sqlite3_step(stmt_) == SQLITE_ROW; }
    bool run() { return ok() && sqlite3_step(stmt_) == SQLITE_DONE; }
    // Ready to run again with new values.
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::int64_t integer(int i) const { return sqlite3_column_int64(stmt_, i); }
    // The column's bytes; nothing for NULL.
    std::optional<std::string> bytes(int i) const {
        if (sqlite3_column_type(stmt_, i) == SQLITE_NULL) return std::nullopt;
        const void* data = sqlite3_column_blob(stmt_, i);
        int size = sqlite3_column_bytes(stmt_, i);
        return size > 0 ? std::string(static_cast<const char*>(data), static_cast<size_t>(size))
                        : std::string();
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// A transaction that rolls back unless committed.
class Transaction {
  public:
    explicit Transaction(sqlite3* db) : db_(db), open_(exec(db, "BEGIN IMMEDIATE")) {}
    ~Transaction() {
        if (open_) exec(db_, "ROLLBACK");
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool ok() const { return open_; }
    bool commit() {
        if (!open_ || !exec(db_, "COMMIT")) return false;
        open_ = false;
        return true;
    }

  private:
    sqlite3* db_;
    bool open_;
};

// A value of the table "atrium_meta"; nothing when it is not there.
std::optional<std::string> metaValue(sqlite3* db, std::string_view name);
// Sets the value, or removes it when `value` is nothing.
bool setMetaValue(sqlite3* db, std::string_view name, std::optional<std::string_view> value);

// True when the file holds the facility's own tables and nothing else: no trigger, view or
// index of someone else's making.
bool hasOwnSchemaOnly(sqlite3* db);

}  // namespace atrium::table_store
