#pragma once
// Backup and restore of the embedded SQLite database, through SQLite's online backup, so a copy
// is consistent even while the shell has the database open. Server databases are backed up
// with the server's own tools.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace atrium {

// The database file of a connection string of the SQLite3 driver ("DRIVER={SQLite3};
// Database=/x/company.db;..."; key names in any letter case); nothing for any other driver.
std::optional<std::filesystem::path> sqliteDatabaseOf(const std::string& connectionString);

struct InstallationDatabase {
    enum class Kind { Embedded, Server, Unreadable } kind = Kind::Unreadable;
    std::filesystem::path file;  // the SQLite file, for Embedded
};

// Which database the installation in `dir` works on, from its settings file (lib/Connect.dat).
InstallationDatabase installationDatabase(const std::filesystem::path& dir);

// Where the copies go: <dir>/backup.
std::filesystem::path backupFolder(const std::filesystem::path& dir);
// "company-YYYYMMDD-HHMMSS.db" for a local time.
std::string backupFileName(std::time_t when);
// The copies in a folder, newest first.
std::vector<std::filesystem::path> listBackups(const std::filesystem::path& folder);

struct BackupOutcome {
    std::filesystem::path file;  // the copy made (empty on failure)
    std::string error;           // "" on success
    bool ok() const { return error.empty(); }
};

// Copies the live database into a new file of `folder` named for `when` (with "-2", "-3" ...
// added when that name is taken). The copy appears only when it is complete.
BackupOutcome backupDatabase(const std::filesystem::path& live, const std::filesystem::path& folder,
                             std::time_t when);

// Replaces the content of the live database with that of `copy`, after checking that the copy
// is a readable database and saving the current content as a backup first (`file` of the
// outcome names that safety copy). The live file stays in place, so open connections go on.
BackupOutcome restoreDatabase(const std::filesystem::path& copy, const std::filesystem::path& live,
                              const std::filesystem::path& folder, std::time_t when);

}  // namespace atrium
