#pragma once
// Local single-table record files (Windows: the platform's local database files): the button
// image caches, the user's module list and the error log.
//
// Each file is one SQLite database holding one table, "records", whose columns are the named
// fields in order, and a table "atrium_meta" (format version; for a protected file the sealed
// check value). Records keep their insertion order. Every change is one SQLite transaction, so
// a process that dies mid-write leaves the file as it was before or after the change, never
// half-written.
//
// A file with a password stores every field value sealed (sealed_file.h), new values under the
// salt of its check value; it opens only with that password. A file without a password opens
// whatever password is given.
//
// Field values are texts in UTF-8 or byte strings. Date-time fields hold the text
// "YYYY-MM-DD HH:MM:SS" (a year of fewer digits is padded with zeros when written).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace atrium {

enum class TableFieldKind { Text, Bytes, DateTime };

struct TableField {
    std::string name;
    TableFieldKind kind = TableFieldKind::Text;
    int maxLength = 0;  // text fields: most bytes a value may have in GBK; 0 means no limit
    bool operator==(const TableField&) const = default;
};

// Derives the key that opening the protected table file at `file` with `password` needs into
// the sealed-file key cache, without changing the file: for a thread that gets the keys ready
// while the program starts. Does nothing for a missing, unprotected or unusable file.
void deriveTableFileKey(const std::filesystem::path& file, std::string_view password);

class TableFile {
  public:
    // Creates a new, empty file. Fails when the file exists, its folder is missing, or the
    // fields are unusable (none, an empty or repeated name, "rowid"). The file appears
    // complete or not at all.
    static bool create(const std::filesystem::path& file, const std::vector<TableField>& fields,
                       std::string_view password = {});

    TableFile() = default;
    ~TableFile();
    TableFile(TableFile&& other) noexcept;
    TableFile& operator=(TableFile&& other) noexcept;
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    // Closes a file that is open, then opens an existing file (never creates one). Fails for a
    // missing file, a file that is not a table file (also one holding triggers, views or other
    // tables than the facility's own), and a protected file opened with the wrong or no
    // password. After opening there is no current record.
    bool open(const std::filesystem::path& file, std::string_view password = {});
    void close();
    bool isOpen() const { return db_ != nullptr; }
    bool isProtected() const { return !password_.empty(); }
    const std::vector<TableField>& fields() const { return fields_; }
    std::int64_t recordCount() const;
    // Whether every page of the open file reads as SQLite wrote it. A file damaged from outside
    // (overwritten pages) may still open, then lose records and grow at every append; whoever
    // depends on such a file checks this first. Reads the whole file.
    bool isIntact() const;

    // Moving to a record: true when there is one; otherwise the position is past the end.
    bool first();
    bool next();
    bool last();
    bool isEof() const { return !current_; }

    // The current record's number (0 without one), and back to a record by that number: true
    // when the record exists. Numbers stay with their records while the file lives.
    std::int64_t recordId() const { return current_.value_or(0); }
    bool goTo(std::int64_t record);

    // From the current record on (itself included), moves to the first record whose field
    // equals the value, both with ASCII letters in lower case; other characters compare as
    // they are. When none matches the position is past the end and the result false.
    bool findForward(std::string_view field, std::string_view value);

    // Appends one record with the given values for the first fields (the rest empty) in one
    // transaction, and makes it the current record.
    bool append(const std::vector<std::string>& values = {});

    // A field of the current record by name (ASCII case-insensitive) or 1-based position.
    // Nothing when there is no current record, no such field, or the value does not open.
    std::optional<std::string> read(std::string_view field) const;
    std::optional<std::string> read(int position) const;
    // False when there is no current record or field, a text is longer than its field, or a
    // date-time is not one.
    bool write(std::string_view field, std::string_view value);
    bool write(int position, std::string_view value);

    bool removeAll();
    // Removes every record and appends these, in one transaction: afterwards the file holds
    // the old records or the new ones, never a part. A record that does not fit its fields
    // (too many values, a text too long) is left out and counted in `leftOut`; `afterRecord`
    // runs after each record. Any other failure keeps the old records and gives false.
    bool replaceAll(const std::vector<std::vector<std::string>>& records,
                    const std::function<void()>& afterRecord = {}, size_t* leftOut = nullptr);

    // Re-seals every value under the new password (an empty one removes the protection), in
    // one transaction.
    bool setPassword(std::string_view password);

  private:
    bool fits(const std::vector<std::string>& values) const;
    int fieldIndex(std::string_view name) const;
    std::optional<std::string> readAt(int index) const;
    bool writeAt(int index, std::string_view value);
    std::optional<std::string> storedForm(int index, std::string_view value) const;
    std::optional<std::string> plainForm(std::string_view stored) const;
    bool moveTo(const char* sql);

    sqlite3* db_ = nullptr;
    std::vector<TableField> fields_;
    std::string password_;
    // The sealed check value: new values take its salt, so the whole file opens with one key
    // however many processes added to it.
    std::string check_;
    std::optional<std::int64_t> current_;  // rowid of the current record
};

}  // namespace atrium
