/*
 * Finds the installation's embedded SQLite file from its connection settings, then backs it up and
 * restores it through SQLite's online backup. Every file (live database, chosen copy, partial
 * copy) is opened by openDatabase, and every page copy goes through copyContent. backupDatabase
 * writes into a ".part" file and renames it to a free name only once it is complete.
 * restoreDatabase checks the chosen copy, takes a safety copy through backupDatabase, then copies
 * the chosen copy over the live file in place.
 */
#include "database_backup.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

#include "company/connection_settings.h"
#include "config/refused_link.h"
#include "platform/trusted_links.h"
#include "text/ascii.h"

namespace atrium {
namespace {

namespace fs = std::filesystem;

// Strips spaces and tabs at both ends: "  a b\t" gives "a b", and an all-blank or empty text gives
// "".
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Removes one pair of braces only when both ends have one, so "{SQLite3}" gives "SQLite3", while
// "{x" and "}" stay as they are.
std::string withoutBraces(std::string value) {
    if (value.size() >= 2 && value.front() == '{' && value.back() == '}')
        return value.substr(1, value.size() - 2);
    return value;
}

// Deleter for the Sqlite handle; sqlite3_close_v2 also copes with a connection that still has
// unfinished statements or backups.
struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Sqlite = std::unique_ptr<sqlite3, SqliteCloser>;

// Opens a database file; on failure `error` says why. The database's and the copies' folders
// may be shared with the installation's group: SQLite gets the file's path with no link in it,
// and a link another member put on the way is refused.
Sqlite openDatabase(const fs::path& file, int flags, std::string& error) {
    // When reachFile gives no path, SQLite gets the path as handed; a link refused along the way
    // is reported before anything is opened.
    const std::optional<ReachedFile> reached = reachFile(file);
    if (const std::optional<fs::path> link = takeRefusedLink()) {
        error = refusedLinkText(*link);
        return nullptr;
    }
    sqlite3* raw = nullptr;
    // SQLITE_OPEN_NOFOLLOW makes SQLite itself refuse a file that is a symbolic link.
    const int rc = sqlite3_open_v2((reached ? reached->path() : file).c_str(), &raw,
                                   flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    // SQLite may hand back a connection even when opening failed, so it is owned here before rc is
    // checked and is closed on the error path too.
    Sqlite db(raw);
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    // Statements on this connection wait up to 5 s for a lock held by another connection before
    // failing with SQLITE_BUSY.
    sqlite3_busy_timeout(raw, 5000);
    return db;
}

// Copies the whole content of `from` into `to` with the online backup. "" on success.
std::string copyContent(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) return sqlite3_errmsg(to);
    int rc;
    // A writer of the source (or a reader of the destination) may hold its lock for a moment;
    // the copy waits a bounded while for it.
    int busyRounds = 0;
    // A step of -1 copies every remaining page at once. A busy or locked step is retried after 100
    // ms, at most 100 times, so the wait is bounded at about 10 s; after that the loop leaves with
    // SQLITE_BUSY or SQLITE_LOCKED, which is reported as the error.
    do {
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (++busyRounds > 100) break;
            sqlite3_sleep(100);
        }
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return sqlite3_errstr(rc);
    // An error raised while finishing the backup is left on the destination connection, so it is
    // checked even after SQLITE_DONE.
    const int after = sqlite3_errcode(to);
    return after == SQLITE_OK ? std::string() : sqlite3_errmsg(to);
}

// True when the file opens as a database whose schema can be read.
bool isReadableDatabase(const fs::path& file, std::string& error) {
    Sqlite db = openDatabase(file, SQLITE_OPEN_READONLY, error);
    if (!db) return false;
    // Opening is lazy, so a file that is not a database opens fine; only this first read of the
    // schema shows that it is not one.
    if (sqlite3_exec(db.get(), "select count(*) from sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(db.get());
        return false;
    }
    return true;
}

// Returns the first name not yet in the folder: the name for `when`, then the same stem with "-2",
// "-3" and so on.
fs::path freeName(const fs::path& folder, std::time_t when) {
    const std::string name = backupFileName(when);
    // Drops the three characters of ".db" to keep the stem for numbered names.
    const std::string stem = name.substr(0, name.size() - 3);
    fs::path candidate = folder / name;
    for (int n = 2; fs::exists(candidate); ++n)
        candidate = folder / (stem + "-" + std::to_string(n) + ".db");
    return candidate;
}

}  // namespace

std::optional<fs::path> sqliteDatabaseOf(const std::string& connectionString) {
    std::string driver, database;
    size_t start = 0;
    // Splits at each ';', and the `<=` lets the last pair be read even without a closing ';'. An
    // empty string gives one empty pair and then stops, because start becomes 1. Pairs without '='
    // are skipped, and a key given twice keeps its last value. For example, "DRIVER={SQLite3};
    // Database = /x/c.db" gives driver "SQLite3" and database "/x/c.db".
    while (start <= connectionString.size()) {
        size_t end = connectionString.find(';', start);
        if (end == std::string::npos) end = connectionString.size();
        const std::string_view pair(connectionString.data() + start, end - start);
        if (const size_t eq = pair.find('='); eq != std::string_view::npos) {
            const std::string key = asciiLower(trimmed(pair.substr(0, eq)));
            const std::string value = withoutBraces(trimmed(pair.substr(eq + 1)));
            if (key == "driver") driver = value;
            if (key == "database") database = value;
        }
        start = end + 1;
    }
    // The driver name is compared without regard to case, and an empty Database value counts as no
    // file.
    if (!equalsIgnoringAsciiCase(driver, "SQLite3") || database.empty()) return std::nullopt;
    return fs::path(database);
}

InstallationDatabase installationDatabase(const fs::path& dir) {
    ConnectionFileRead stored = readConnectionFile(dir);
    // A settings file that cannot be read gives the default outcome, Kind::Unreadable with no
    // file.
    if (stored.status != SealedFileStatus::Ok) return {};
    const ConnectionSettings settings = decipherConnectionSettings(dir, stored.ciphered);
    InstallationDatabase result;
    // Anything that is not recognised as an embedded SQLite file is treated as a server.
    result.kind = InstallationDatabase::Kind::Server;
    if (databaseKind(settings.kindText) == 4) {
        if (auto file = sqliteDatabaseOf(settings.database)) {
            result.kind = InstallationDatabase::Kind::Embedded;
            result.file = *file;
        }
    }
    return result;
}

fs::path backupFolder(const fs::path& dir) {
    return dir / "backup";
}

std::string backupFileName(std::time_t when) {
    std::tm local{};
    // localtime_r fills `local` without sharing a static buffer, so concurrent callers do not
    // overwrite each other's time.
    localtime_r(&when, &local);
    char name[64];
    std::strftime(name, sizeof name, "company-%Y%m%d-%H%M%S.db", &local);
    return name;
}

std::vector<fs::path> listBackups(const fs::path& folder) {
    std::vector<fs::path> copies;
    std::error_code ec;
    // A missing or unreadable folder sets ec and yields no entries instead of throwing; entries
    // whose type cannot be read are skipped.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The ".part" files of unfinished backups end in ".db.part", so they never match here.
        if (entry.is_regular_file(ec) && name.starts_with("company-") && name.ends_with(".db"))
            copies.push_back(entry.path());
    }
    // By name without ".db", so "...-120000-2" (the second copy of that second) comes first.
    std::sort(copies.begin(), copies.end(), [](const fs::path& a, const fs::path& b) {
        // The timestamp in the name has fixed-width digits, so descending string order is newest
        // first.
        return a.stem().string() > b.stem().string();
    });
    return copies;
}

BackupOutcome backupDatabase(const fs::path& live, const fs::path& folder, std::time_t when) {
    BackupOutcome outcome;
    // The live file is opened before the folder is created, so a missing or unopenable database
    // leaves nothing behind.
    Sqlite source = openDatabase(live, SQLITE_OPEN_READONLY, outcome.error);
    if (!source) return outcome;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        outcome.error = ec.message();
        return outcome;
    }
    const fs::path target = freeName(folder, when);
    // The copy is built under another name and appears under its final name only after the rename,
    // so listBackups never lists a half-written copy.
    const fs::path partial = target.string() + ".part";
    // A leftover partial file from an earlier failed run is removed first, so the copy starts from
    // a new, empty file.
    fs::remove(partial, ec);
    {
        // The braces close the copy's connection before the rename or removal below touches its
        // file.
        Sqlite copy =
            openDatabase(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, outcome.error);
        if (copy) outcome.error = copyContent(source.get(), copy.get());
    }
    if (outcome.ok()) {
        fs::rename(partial, target, ec);
        if (ec) outcome.error = ec.message();
    }
    // On any failure the partial file is removed and `file` stays empty.
    if (!outcome.ok()) {
        fs::remove(partial, ec);
        return outcome;
    }
    outcome.file = target;
    return outcome;
}

BackupOutcome restoreDatabase(const fs::path& copy, const fs::path& live, const fs::path& folder,
                              std::time_t when) {
    BackupOutcome outcome;
    // An unreadable copy is refused before anything is written, so a bad choice leaves the live
    // database and the backup folder untouched.
    if (!isReadableDatabase(copy, outcome.error)) return outcome;
    // The current content is saved first: a restore can be undone by restoring that copy.
    outcome = backupDatabase(live, folder, when);
    // If the safety copy cannot be made, nothing is restored.
    if (!outcome.ok()) return outcome;
    Sqlite source = openDatabase(copy, SQLITE_OPEN_READONLY, outcome.error);
    if (!source) return outcome;
    Sqlite target = openDatabase(live, SQLITE_OPEN_READWRITE, outcome.error);
    if (!target) return outcome;
    // The copy goes page by page into the open live file, so it is not replaced. When this fails,
    // `error` is set while `file` still names the safety copy just made.
    outcome.error = copyContent(source.get(), target.get());
    return outcome;
}

}  // namespace atrium
