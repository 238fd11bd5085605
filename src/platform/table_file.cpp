/*
 * Keeps records of a fixed list of named fields in an SQLite file that holds a "records" table and
 * an "atrium_meta" table. The meta table holds a format marker and, for a protected file, a sealed
 * check text. create builds such a file under a temporary name and links it into place; open
 * requires the marker, recovers the field list from the declared column types and proves the
 * password against the check text. A cursor (current_, a rowid) set by first, next, last, goTo,
 * findForward and append picks the record that read and write act on. Values enter through
 * storedForm and leave through plainForm, and setPassword re-encodes every record in one
 * transaction.
 */
#include "platform/table_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <functional>
#include <system_error>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/sealed_file.h"
#include "platform/table_store.h"
#include "platform/trusted_links.h"
#include "text/ascii.h"
#include "text/gbk.h"

namespace atrium {
namespace {

using namespace table_store;

// The value of the "format" meta entry: buildSchema writes it, and isTableFile refuses a file
// holding any other value.
constexpr std::string_view kFormatVersion = "1";
// Sealed into the meta table of a protected file; opening it proves the password.
constexpr std::string_view kCheckText = "atrium table file";

// Doubles each '"' so that any field name becomes one SQL identifier: a"b becomes "a""b".
std::string quoteName(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// The declared type is also how the field list is recovered on open, so fieldFromDeclaration must
// parse exactly these strings back. A Text field with maxLength 20 becomes TEXT(20); with
// maxLength 0 it becomes TEXT.
std::string declaredType(const TableField& field) {
    switch (field.kind) {
        case TableFieldKind::Bytes:
            return "BLOB";
        case TableFieldKind::DateTime:
            return "DATETIME";
        case TableFieldKind::Text:
            break;
    }
    return field.maxLength > 0 ? "TEXT(" + std::to_string(field.maxLength) + ")" : "TEXT";
}

// Any declaration other than the four forms makes readFields fail and the file refuse to open. For
// "TEXT(20)", substr(5, size - 6) leaves "20"; "TEXT(0)", "TEXT(2x)" and "TEXT()" yield nothing.
std::optional<TableField> fieldFromDeclaration(std::string name, std::string_view type) {
    if (type == "BLOB") return TableField{std::move(name), TableFieldKind::Bytes, 0};
    if (type == "DATETIME") return TableField{std::move(name), TableFieldKind::DateTime, 0};
    if (type == "TEXT") return TableField{std::move(name), TableFieldKind::Text, 0};
    int length = 0;
    if (!type.starts_with("TEXT(") || !type.ends_with(")")) return std::nullopt;
    std::string_view digits = type.substr(5, type.size() - 6);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    if (ec != std::errc() || end != digits.data() + digits.size() || length <= 0)
        return std::nullopt;
    return TableField{std::move(name), TableFieldKind::Text, length};
}

// Names must be unique ignoring ASCII case because fieldIndex looks them up that way. A column
// named rowid, oid or _rowid_ would take that name away from the record number the cursor works
// by.
bool usableFields(const std::vector<TableField>& fields) {
    if (fields.empty()) return false;
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto& name = fields[i].name;
        if (name.empty() || name.find('\0') != std::string::npos || fields[i].maxLength < 0)
            return false;
        for (std::string_view reserved : {"rowid", "oid", "_rowid_"})
            if (equalsIgnoringAsciiCase(name, reserved)) return false;
        for (size_t j = 0; j < i; ++j)
            if (equalsIgnoringAsciiCase(name, fields[j].name)) return false;
    }
    return true;
}

// "Y-M-D h:m:s" with a year of 1 to 4 digits and the rest of 1 or 2, as a valid calendar
// date-time, written back as "YYYY-MM-DD HH:MM:SS".
std::optional<std::string> normalDateTime(std::string_view text) {
    // Each part runs up to its own separator; the sixth has none and runs to the end, so trailing
    // text is refused. Example: "7-2-9 7:5:3" becomes "0007-02-09 07:05:03".
    int parts[6] = {};
    const char separators[6] = {'-', '-', ' ', ':', ':', '\0'};
    for (int i = 0; i < 6; ++i) {
        size_t end = separators[i] ? text.find(separators[i]) : text.size();
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view digits = text.substr(0, end);
        if (digits.empty() || digits.size() > (i == 0 ? 4u : 2u)) return std::nullopt;
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parts[i]);
        if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
        text.remove_prefix(separators[i] ? end + 1 : end);
    }
    const auto [year, month, day, hour, minute, second] = parts;
    // Gregorian leap rule: year 1900 has 28 days in month 2, year 2000 has 29.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int monthDays[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > monthDays[month - 1] || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    char out[64];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return out;
}

// True when the file is a table file of the present format.
bool isTableFile(sqlite3* db) {
    return hasOwnSchemaOnly(db) && metaValue(db, "format") == kFormatVersion;
}

std::optional<std::vector<TableField>> readFields(sqlite3* db) {
    // Ordered by cid, the declaration order, which is the order that positions in read(int),
    // write(int) and append follow.
    Statement info(db, "SELECT name, type FROM pragma_table_info('records') ORDER BY cid");
    std::vector<TableField> fields;
    while (info.row()) {
        auto field = fieldFromDeclaration(info.bytes(0).value_or(""), info.bytes(1).value_or(""));
        if (!field) return std::nullopt;
        fields.push_back(std::move(*field));
    }
    if (fields.empty()) return std::nullopt;
    return fields;
}

// Built inside one transaction so a failure leaves no partial schema. With an empty password no
// check entry is written, and that absence is what open takes as an unprotected file.
bool buildSchema(sqlite3* db, const std::vector<TableField>& fields, std::string_view password) {
    std::string table = "CREATE TABLE records(";
    for (size_t i = 0; i < fields.size(); ++i)
        table += (i ? ", " : "") + quoteName(fields[i].name) + " " + declaredType(fields[i]);
    table += ")";
    Transaction transaction(db);
    return transaction.ok() &&
           exec(db, "CREATE TABLE atrium_meta(name TEXT PRIMARY KEY, value BLOB NOT NULL)") &&
           exec(db, table.c_str()) && setMetaValue(db, "format", kFormatVersion) &&
           (password.empty() || setMetaValue(db, "check", sealValue(kCheckText, password))) &&
           transaction.commit();
}

// "<name>.new-PID": where create() builds a file before linking it into place.
std::string creationTemporary(const std::string& name, long pid) {
    return name + ".new-" + std::to_string(pid);
}

// The process id of a creation temporary of the file `file` (or of its journal) named `name`.
std::optional<long> creatorOf(std::string_view name, std::string_view file) {
    // For file "t.db", the name "t.db.new-4711" or "t.db.new-4711-journal" gives 4711;
    // "t.db.new-abc" and "t.db.new-0" give nothing.
    const std::string prefix = std::string(file) + ".new-";
    if (!name.starts_with(prefix)) return std::nullopt;
    std::string_view digits = name.substr(prefix.size());
    if (digits.ends_with("-journal")) digits.remove_suffix(std::string_view("-journal").size());
    long pid = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
    return pid;
}

// Removes the creation temporaries of the file (and their journals) that a process killed while
// creating it left behind: those whose process no longer lives. One of another user's living
// process is kept although this one may not signal it.
void removeStaleCreationTemporaries(const ReachedFile& file) {
    // kill with signal 0 only probes the process: ESRCH means it is gone, while EPERM leaves gone
    // false and the file stays. Temporaries of this process are skipped because it may be building
    // one now. Only regular files, not followed through links, are removed.
    forEachEntryBeside(file, [&](int folder, const char* name) {
        const auto pid = creatorOf(name, file.name());
        if (!pid || *pid == ::getpid()) return;
        const bool gone = ::kill(static_cast<pid_t>(*pid), 0) != 0 && errno == ESRCH;
        struct stat st {};
        if (gone && ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(folder, name, 0);
    });
}

}  // namespace

bool TableFile::create(const std::filesystem::path& file, const std::vector<TableField>& fields,
                       std::string_view password) {
    if (!usableFields(fields)) return false;
    const std::optional<ReachedFile> target = reachFile(file);
    struct stat st {};
    // The target must not exist yet: fstatat must fail, and fail with ENOENT, since any other
    // error refuses as well.
    if (!target ||
        ::fstatat(target->folder(), target->name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ||
        errno != ENOENT)
        return false;
    struct stat folder {};
    if (::fstat(target->folder(), &folder) != 0) return false;

    // Built under a temporary name and then linked into place: the file appears complete or
    // not at all, and link() refuses to replace a file that appeared in the meantime.
    removeStaleCreationTemporaries(*target);
    const std::string temp = creationTemporary(target->name(), ::getpid());
    const int at = target->folder();
    ::unlinkat(at, temp.c_str(), 0);
    ::unlinkat(at, (temp + "-journal").c_str(), 0);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2((target->folderPath() / temp).c_str(), &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                              nullptr) == SQLITE_OK &&
              buildSchema(db, fields, password);
    // The close runs whether or not building succeeded, so the handle is released on every path.
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    ok = ok && setRegularFileMode(target->folderPath() / temp, newFileModeIn(folder));
    // linkat fails when the name appeared meanwhile. The temporary name is unlinked either way;
    // after success the file remains under its real name only.
    ok = ok && ::linkat(at, temp.c_str(), at, target->name().c_str(), 0) == 0;
    ::unlinkat(at, temp.c_str(), 0);
    return ok;
}

TableFile::~TableFile() {
    close();
}

// The moved-from object keeps no handle, so its destructor closes nothing.
TableFile::TableFile(TableFile&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      fields_(std::move(other.fields_)),
      password_(std::move(other.password_)),
      check_(std::move(other.check_)),
      current_(std::exchange(other.current_, std::nullopt)) {}

TableFile& TableFile::operator=(TableFile&& other) noexcept {
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
        fields_ = std::move(other.fields_);
        password_ = std::move(other.password_);
        check_ = std::move(other.check_);
        current_ = std::exchange(other.current_, std::nullopt);
    }
    return *this;
}

// Opening the check text once puts its key in the cache. storedForm seals with the salt of that
// same check text, so later reads and writes in the file cost no derivation.
void deriveTableFileKey(const std::filesystem::path& file, std::string_view password) {
    if (password.empty()) return;
    sqlite3* db = openDefended(file, SQLITE_OPEN_READONLY);
    if (!db) return;
    // A file another program is writing is left to the reader that needs it.
    sqlite3_busy_timeout(db, 0);
    if (isTableFile(db))
        if (const std::optional<std::string> check = metaValue(db, "check"))
            deriveSealedValueKey(*check, password);
    sqlite3_close(db);
}

// A file with a check entry needs a non-empty password that opens the check to "atrium table
// file". A file without one opens with any password, and that password is dropped. On any failure
// the previous state has already been closed.
bool TableFile::open(const std::filesystem::path& file, std::string_view password) {
    close();
    if (const std::optional<ReachedFile> reached = reachFile(file))
        removeStaleCreationTemporaries(*reached);
    sqlite3* db = openDefended(file, SQLITE_OPEN_READWRITE);
    if (!db) return false;
    auto fields = isTableFile(db) ? readFields(db) : std::nullopt;
    bool ok = fields.has_value();
    std::optional<std::string> check = ok ? metaValue(db, "check") : std::nullopt;
    if (check) ok = !password.empty() && openSealedValue(*check, password) == kCheckText;
    if (!ok) {
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    fields_ = std::move(*fields);
    password_ = check ? std::string(password) : std::string();
    check_ = check.value_or("");
    current_.reset();
    return true;
}

void TableFile::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    fields_.clear();
    password_.clear();
    check_.clear();
    current_.reset();
}

// Gives 0 both when no file is open and for an empty table.
std::int64_t TableFile::recordCount() const {
    if (!db_) return 0;
    Statement count(db_, "SELECT count(*) FROM records");
    return count.row() ? count.integer(0) : 0;
}

bool TableFile::isIntact() const {
    if (!db_) return false;
    // quick_check(1) reports at most one problem; a first row reading "ok" means it found none.
    Statement check(db_, "PRAGMA quick_check(1)");
    return check.row() && check.bytes(0) == "ok";
}

// The current rowid is bound as ?1 when there is one. When no row comes back, the cursor is
// cleared, so a failed move leaves no current record.
bool TableFile::moveTo(const char* sql) {
    if (!db_) return false;
    Statement select(db_, sql);
    if (current_) select.bindInteger(1, *current_);
    if (select.row())
        current_ = select.integer(0);
    else
        current_.reset();
    return current_.has_value();
}

bool TableFile::first() {
    return moveTo("SELECT rowid FROM records ORDER BY rowid LIMIT 1");
}

// Past the last record this clears the cursor, which ends a first/next loop.
bool TableFile::next() {
    if (!current_) return false;
    return moveTo("SELECT rowid FROM records WHERE rowid > ?1 ORDER BY rowid LIMIT 1");
}

bool TableFile::last() {
    return moveTo("SELECT rowid FROM records ORDER BY rowid DESC LIMIT 1");
}

// The cursor is set before moveTo so it binds the requested rowid; it survives only when that
// record exists.
bool TableFile::goTo(std::int64_t record) {
    if (!db_) return false;
    current_ = record;
    return moveTo("SELECT rowid FROM records WHERE rowid = ?1");
}

// The scan starts at the current record itself (rowid >= ?1), so a repeated call without next
// finds the same record again. A NULL column compares as an empty string; a value that does not
// open is passed over. When nothing matches, the cursor ends cleared.
bool TableFile::findForward(std::string_view field, std::string_view value) {
    const int index = fieldIndex(field);
    if (!db_ || !current_ || index < 0) {
        current_.reset();
        return false;
    }
    Statement scan(db_, "SELECT rowid, " + quoteName(fields_[index].name) +
                            " FROM records WHERE rowid >= ?1 ORDER BY rowid");
    scan.bindInteger(1, *current_);
    current_.reset();
    while (scan.row()) {
        auto stored = scan.bytes(1);
        auto plain = stored ? plainForm(*stored) : std::string();
        if (plain && equalsIgnoringAsciiCase(*plain, value)) {
            current_ = scan.integer(0);
            return true;
        }
    }
    return false;
}

// Fewer values than fields are allowed, and the remaining columns stay NULL. Every value is
// converted before anything is inserted, so one unfit value inserts nothing. Example: fields a, b,
// c and two values give INSERT INTO records("a", "b") VALUES (?1, ?2).
bool TableFile::append(const std::vector<std::string>& values) {
    if (!db_ || values.size() > fields_.size()) return false;
    std::vector<std::string> stored;
    for (size_t i = 0; i < values.size(); ++i) {
        auto s = storedForm(static_cast<int>(i), values[i]);
        if (!s) return false;
        stored.push_back(std::move(*s));
    }
    std::string sql = "INSERT INTO records";
    if (values.empty()) {
        sql += " DEFAULT VALUES";
    } else {
        std::string names, marks;
        for (size_t i = 0; i < values.size(); ++i) {
            names += (i ? ", " : "") + quoteName(fields_[i].name);
            marks += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        sql += "(" + names + ") VALUES (" + marks + ")";
    }
    Statement insert(db_, sql);
    for (size_t i = 0; i < stored.size(); ++i) {
        // Sealed values and Bytes fields are bound as blobs; other fields are bound as text.
        if (isProtected() || fields_[i].kind == TableFieldKind::Bytes)
            insert.bindBytes(static_cast<int>(i + 1), stored[i]);
        else
            insert.bindText(static_cast<int>(i + 1), stored[i]);
    }
    if (!insert.run()) return false;
    // The new record becomes the current one.
    current_ = sqlite3_last_insert_rowid(db_);
    return true;
}

int TableFile::fieldIndex(std::string_view name) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (equalsIgnoringAsciiCase(fields_[i].name, name)) return static_cast<int>(i);
    return -1;
}

std::optional<std::string> TableFile::read(std::string_view field) const {
    return readAt(fieldIndex(field));
}

// Positions count from 1: position 1 is index 0, and position 0 becomes -1, which readAt refuses.
std::optional<std::string> TableFile::read(int position) const {
    return readAt(position - 1);
}

bool TableFile::write(std::string_view field, std::string_view value) {
    return writeAt(fieldIndex(field), value);
}

bool TableFile::write(int position, std::string_view value) {
    return writeAt(position - 1, value);
}

// Gives nothing when there is no cursor, the record is gone or a sealed value fails to open; a
// NULL column reads as an empty string.
std::optional<std::string> TableFile::readAt(int index) const {
    if (!db_ || !current_ || index < 0 || index >= static_cast<int>(fields_.size()))
        return std::nullopt;
    Statement select(db_,
                     "SELECT " + quoteName(fields_[index].name) + " FROM records WHERE rowid = ?1");
    select.bindInteger(1, *current_);
    if (!select.row()) return std::nullopt;
    auto stored = select.bytes(0);
    return stored ? plainForm(*stored) : std::string();
}

bool TableFile::writeAt(int index, std::string_view value) {
    if (!db_ || !current_ || index < 0 || index >= static_cast<int>(fields_.size())) return false;
    auto stored = storedForm(index, value);
    if (!stored) return false;
    Statement update(
        db_, "UPDATE records SET " + quoteName(fields_[index].name) + " = ?1 WHERE rowid = ?2");
    if (isProtected() || fields_[index].kind == TableFieldKind::Bytes)
        update.bindBytes(1, *stored);
    else
        update.bindText(1, *stored);
    update.bindInteger(2, *current_);
    // Requiring exactly one change makes an update of a record that no longer exists count as a
    // failure.
    return update.run() && sqlite3_changes(db_) == 1;
}

bool TableFile::removeAll() {
    if (!db_) return false;
    current_.reset();
    return exec(db_, "DELETE FROM records");
}

// All of the old records are deleted and the new ones inserted within one transaction. A record
// that fails fits is counted and skipped rather than failing the call. afterRecord runs after
// every record, skipped ones included. leftOut is set only on success, and the cursor then rests
// on the last record appended.
bool TableFile::replaceAll(const std::vector<std::vector<std::string>>& records,
                           const std::function<void()>& afterRecord, size_t* leftOut) {
    if (!db_) return false;
    Transaction transaction(db_);
    if (!transaction.ok() || !exec(db_, "DELETE FROM records")) return false;
    current_.reset();
    size_t skipped = 0;
    for (const auto& values : records) {
        if (!fits(values)) {
            ++skipped;
        } else if (!append(values)) {
            current_.reset();
            return false;
        }
        if (afterRecord) afterRecord();
    }
    if (!transaction.commit()) {
        current_.reset();
        return false;
    }
    if (leftOut) *leftOut = skipped;
    return true;
}

// Applies the checks that append applies, without writing anything.
bool TableFile::fits(const std::vector<std::string>& values) const {
    if (values.size() > fields_.size()) return false;
    for (size_t i = 0; i < values.size(); ++i)
        if (!storedForm(static_cast<int>(i), values[i])) return false;
    return true;
}

// Each value is read with the old password, because password_ still holds it during the loop, and
// written in its new form. With a non-empty password that form is sealed; otherwise it is raw, as
// a blob for Bytes and as text for the other kinds. NULL stays NULL.
bool TableFile::setPassword(std::string_view password) {
    if (!db_) return false;
    Transaction transaction(db_);
    if (!transaction.ok()) return false;

    std::string columns, assignments;
    for (size_t i = 0; i < fields_.size(); ++i) {
        columns += ", " + quoteName(fields_[i].name);
        assignments +=
            (i ? ", " : "") + quoteName(fields_[i].name) + " = ?" + std::to_string(i + 1);
    }
    // Select column i + 1 holds field i, so mark serves both as the column and as the parameter
    // number. The rowid is the last parameter: with 3 fields it is ?4.
    const int rowidMark = static_cast<int>(fields_.size()) + 1;
    Statement select(db_, "SELECT rowid" + columns + " FROM records ORDER BY rowid");
    Statement update(
        db_, "UPDATE records SET " + assignments + " WHERE rowid = ?" + std::to_string(rowidMark));
    while (select.row()) {
        for (size_t i = 0; i < fields_.size(); ++i) {
            const int mark = static_cast<int>(i + 1);
            auto stored = select.bytes(mark);
            if (!stored) {
                update.bindNull(mark);
                continue;
            }
            auto plain = plainForm(*stored);
            if (!plain) return false;
            if (!password.empty())
                update.bindBytes(mark, sealValue(*plain, password));
            else if (fields_[i].kind == TableFieldKind::Bytes)
                update.bindBytes(mark, *plain);
            else
                update.bindText(mark, *plain);
        }
        update.bindInteger(rowidMark, select.integer(0));
        if (!update.run()) return false;
        update.reset();
    }
    const std::optional<std::string> check =
        password.empty() ? std::nullopt : std::optional(sealValue(kCheckText, password));
    // The check entry is replaced, or given nothing for an empty password, in the same
    // transaction. password_ and check_ change only after the commit succeeds.
    if (!setMetaValue(db_, "check", check) || !transaction.commit()) return false;
    password_ = password;
    check_ = check.value_or("");
    return true;
}

// DateTime values are normalised first, and an invalid one is refused. A Text limit counts bytes
// of the GBK conversion, not UTF-8 bytes or characters. Bytes fields pass unchanged. In a
// protected file the value is sealed with the salt of check_, so every value opens with the
// check's key.
std::optional<std::string> TableFile::storedForm(int index, std::string_view value) const {
    const TableField& field = fields_[index];
    std::string plain(value);
    if (field.kind == TableFieldKind::DateTime) {
        auto normal = normalDateTime(value);
        if (!normal) return std::nullopt;
        plain = std::move(*normal);
    } else if (field.kind == TableFieldKind::Text && field.maxLength > 0 &&
               utf8ToGbk(value).size() > static_cast<size_t>(field.maxLength)) {
        return std::nullopt;
    }
    return isProtected() ? sealValueLike(plain, password_, check_) : plain;
}

// Gives nothing when a sealed value does not open with the current password.
std::optional<std::string> TableFile::plainForm(std::string_view stored) const {
    if (!isProtected()) return std::string(stored);
    return openSealedValue(stored, password_);
}

}  // namespace atrium
