// Backup and restore of the embedded database: consistent copies while the database is open,
// restore into the live file, and the component's answers for other installations.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QListWidget>
#include <QPushButton>
#include <ctime>

#include "backup_dialog.h"
#include "company/connection_settings.h"
#include "config/refused_link.h"
#include "database_backup.h"
#include "installation.h"
#include "launch/product_call.h"
#include "text/gbk.h"

using namespace atrium;
using atrium::test::Installation;
using atrium::test::MessageLog;
namespace fs = std::filesystem;

namespace {

// The names in system_password, in order, read straight from a database file.
std::string accountsIn(const fs::path& file) {
    // Reads the file through SQLite itself, read-only, so the result does not depend on the ODBC
    // connection. It gives "" if the file cannot be opened, or the error text in angle brackets if
    // the query cannot be prepared.
    sqlite3* db = nullptr;
    std::string names;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // Names are stored as the driver received them: GBK.
        const std::string query = utf8ToGbk("select [登陆名] from system_password order by ID");
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                names += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) +
                         std::string(";");
            sqlite3_finalize(statement);
        } else {
            names = "<" + std::string(sqlite3_errmsg(db)) + ">";
        }
    }
    // Runs even when opening fails, because sqlite3_open_v2 may still hand back a handle that has
    // to be released; closing a null handle does nothing.
    sqlite3_close(db);
    return names;
}

// The same through the installation's open ODBC connection.
std::string accountsThroughOdbc(Installation& installation) {
    std::string names;
    // Through ODBC the names come back as UTF-8, while accountsIn returns the stored GBK bytes.
    ResultSet rows = installation.db().query("select [登陆名] from system_password order by ID");
    for (; !rows.isPastLast(); rows.next()) names += rows.readField(1) + ";";
    return names;
}

// Builds a time_t from local calendar fields. tm_isdst = -1 lets mktime decide daylight saving, so
// the name formatted back from it shows the same clock time.
std::time_t at(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// An installation with two known accounts, whose folder() is the backup folder that belongs to the
// installation directory.
struct BackupInstallation : Installation {
    BackupInstallation() {
        // 甲 and 乙 are GBK text as the driver stores it; the copy keeps the bytes as they are.
        run("insert into system_password ([登陆名]) values ('甲')");
        run("insert into system_password ([登陆名]) values ('乙')");
    }
    fs::path folder() const { return backupFolder(dir()); }
};

}  // namespace

// The driver name matches SQLite3 in any case, with or without braces, and keys may come in any
// order. Spaces around keys and values are dropped but spaces inside them are kept. The older
// SQLite driver, other drivers and a missing Database key give no file.
TEST(DatabaseBackup, SqliteFileOfAConnectionString) {
    const struct {
        const char* text;
        const char* file;  // "" when the string is not the SQLite driver's
    } cases[] = {
        {"DRIVER={SQLite3};Database=/x/company.db;LoadExt=/x/now.so;", "/x/company.db"},
        {"driver={sqlite3}; DATABASE = /a b/c.db ", "/a b/c.db"},
        {"Database=/x/company.db;DRIVER=SQLite3", "/x/company.db"},
        {"DRIVER={PostgreSQL ANSI};DATABASE=erp;SERVER=db", ""},
        {"DRIVER={SQLite};Database=/x/old.db;", ""},
        {"DRIVER={SQLite3};", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        auto file = sqliteDatabaseOf(c.text);
        EXPECT_EQ(file ? file->string() : "", c.file) << c.text;
    }
}

// With no server settings written, the installation uses its embedded file.
TEST(DatabaseBackup, TheInstallationTellsWhichDatabaseItWorksOn) {
    Installation installation;
    InstallationDatabase embedded = installationDatabase(installation.dir());
    EXPECT_EQ(embedded.kind, InstallationDatabase::Kind::Embedded);
    EXPECT_EQ(embedded.file, installation.databaseFile());

    ConnectionSettings server;
    server.server = "db.local";
    server.database = "erp";
    server.kindText = "7";
    ASSERT_TRUE(writeConnectionSettings(installation.dir(), server));
    // Kind "7" in the connection settings makes the installation use a server database.
    EXPECT_EQ(installationDatabase(installation.dir()).kind, InstallationDatabase::Kind::Server);

    // Without its connection settings file the kind cannot be told at all.
    fs::remove(installation.dir() / "lib/Connect.dat");
    EXPECT_EQ(installationDatabase(installation.dir()).kind,
              InstallationDatabase::Kind::Unreadable);
}

TEST(DatabaseBackup, NamesCopiesByTheLocalTime) {
    // 2024-03-05 07:08:09 local time becomes 20240305-070809 in the name.
    EXPECT_EQ(backupFileName(at(2024, 3, 5, 7, 8, 9)), "company-20240305-070809.db");
}

TEST(DatabaseBackup, ACopyIsAValidDatabaseWithTheSameRowsWhileTheDatabaseIsOpen) {
    BackupInstallation installation;
    const std::time_t when = at(2024, 3, 5, 7, 8, 9);
    // The copy is taken while the installation's own connection is still open.
    BackupOutcome first = backupDatabase(installation.databaseFile(), installation.folder(), when);
    ASSERT_TRUE(first.ok()) << first.error;
    EXPECT_EQ(first.file, installation.folder() / "company-20240305-070809.db");
    EXPECT_EQ(accountsIn(first.file), accountsIn(installation.databaseFile()));
    EXPECT_EQ(accountsIn(first.file), "\xBC\xD7;\xD2\xD2;");  // 甲;乙; as GBK bytes

    // A second copy in the same second gets a name of its own and is listed first.
    installation.run("insert into system_password ([登陆名]) values ('丙')");
    BackupOutcome second = backupDatabase(installation.databaseFile(), installation.folder(), when);
    ASSERT_TRUE(second.ok()) << second.error;
    // The name taken in the same second gets a -2 suffix.
    EXPECT_EQ(second.file, installation.folder() / "company-20240305-070809-2.db");
    EXPECT_EQ(listBackups(installation.folder()), (std::vector<fs::path>{second.file, first.file}));
    // No .part file is left beside the finished copy.
    EXPECT_FALSE(fs::exists(second.file.string() + ".part"));
}

TEST(DatabaseBackup, RestoreBringsTheRowsBackIntoTheLiveFileAndKeepsTheCurrentOnes) {
    BackupInstallation installation;
    BackupOutcome copy =
        backupDatabase(installation.databaseFile(), installation.folder(), at(2024, 1, 1, 8, 0, 0));
    ASSERT_TRUE(copy.ok()) << copy.error;
    // The live rows are replaced after the copy, so a restore is visible.
    installation.run("delete from system_password");
    installation.run("insert into system_password ([登陆名]) values ('later')");

    // The restore time names the copy of the rows being replaced: 2024-01-02 08:00:00 gives
    // 20240102-080000.
    BackupOutcome restored = restoreDatabase(copy.file, installation.databaseFile(),
                                             installation.folder(), at(2024, 1, 2, 8, 0, 0));
    ASSERT_TRUE(restored.ok()) << restored.error;
    // The shell's open connection sees the restored rows.
    EXPECT_EQ(accountsThroughOdbc(installation), "甲;乙;");
    // What was there before the restore is kept as a copy of its own.
    EXPECT_EQ(restored.file, installation.folder() / "company-20240102-080000.db");
    // The row "later" is ASCII, so its GBK and UTF-8 bytes agree.
    EXPECT_EQ(accountsIn(restored.file), "later;");
}

TEST(DatabaseBackup, ANonDatabaseIsNotRestoredAndNothingChanges) {
    BackupInstallation installation;
    // It carries a backup's name but 4096 'x' bytes, which are not a SQLite database.
    const fs::path garbage = installation.folder() / "company-20990101-000000.db";
    test::writeFile(garbage, std::string(4096, 'x'));
    BackupOutcome outcome = restoreDatabase(garbage, installation.databaseFile(),
                                            installation.folder(), std::time(nullptr));
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(accountsThroughOdbc(installation), "甲;乙;");
    // The refused restore added no copy of the live rows to the folder.
    EXPECT_EQ(listBackups(installation.folder()), std::vector<fs::path>{garbage});

    BackupOutcome missing = backupDatabase(installation.dir() / "data/none.db",
                                           installation.folder(), std::time(nullptr));
    EXPECT_FALSE(missing.ok());
    // A failed backup of a missing file also does not create that file.
    EXPECT_FALSE(fs::exists(installation.dir() / "data/none.db"));
}

// Another member put a link in the shared data folder in place of the live database, pointing
// at a database file of their choosing: a restore run by anybody never writes through it, and
// the error names the link.
TEST(DatabaseBackup, ALinkPlantedInPlaceOfTheDatabaseIsNeverWrittenThrough) {
    BackupInstallation installation;
    BackupOutcome copy =
        backupDatabase(installation.databaseFile(), installation.folder(), at(2024, 1, 1, 8, 0, 0));
    ASSERT_TRUE(copy.ok()) << copy.error;
    test::TempDir owners;
    const fs::path theirs = owners / "theirs.db";
    fs::copy_file(copy.file, theirs);
    const std::string before = test::readFile(theirs);
    const fs::path live = installation.databaseFile();
    const fs::path link = live.parent_path() / "planted.db";
    fs::create_symlink(theirs, link);
    // Makes the data folder group-shared with the setgid bit, as a folder shared between members
    // would be.
    ASSERT_EQ(::chmod(live.parent_path().c_str(), 02770), 0);

    BackupOutcome restored =
        restoreDatabase(copy.file, link, installation.folder(), at(2024, 1, 2, 8, 0, 0));
    EXPECT_FALSE(restored.ok());
    // The error is exactly the refused-link text for the path given.
    EXPECT_EQ(restored.error, refusedLinkText(link));
    EXPECT_EQ(test::readFile(theirs), before);
    // A backup read through the same link is refused as well.
    BackupOutcome backup = backupDatabase(link, installation.folder(), at(2024, 1, 3, 8, 0, 0));
    EXPECT_EQ(backup.error, refusedLinkText(link));
    // Neither refused call left a file, so only the first copy is listed.
    EXPECT_EQ(listBackups(installation.folder()), std::vector<fs::path>{copy.file});
}

TEST(BackupDialog, BacksUpAndRestoresTheSelectedCopyAfterConfirmation) {
    BackupInstallation installation;
    // Buttons are found by their object names, which are their Chinese labels.
    BackupDialog dialog(installation.databaseFile(), installation.folder());
    EXPECT_EQ(dialog.copies()->count(), 0);
    // Restore stays disabled while there is no copy to choose.
    EXPECT_FALSE(dialog.findChild<QPushButton*>("从所选备份恢复")->isEnabled());
    dialog.findChild<QPushButton*>("立即备份")->click();
    ASSERT_EQ(dialog.copies()->count(), 1);
    EXPECT_TRUE(dialog.status().startsWith(QString::fromUtf8("备份完成：company-")))
        << dialog.status().toStdString();

    installation.run("delete from system_password");
    int questions = 0;
    bool answer = false;
    // Stands in for the question to the user: it counts each question asked and returns the
    // prepared answer.
    dialog.setConfirm([&](const QString&) {
        ++questions;
        return answer;
    });
    dialog.copies()->setCurrentRow(0);
    dialog.restoreSelected();  // declined
    EXPECT_EQ(questions, 1);
    // The declined restore left the deleted rows deleted.
    EXPECT_EQ(accountsThroughOdbc(installation), "");
    answer = true;
    dialog.copies()->setCurrentRow(0);
    dialog.findChild<QPushButton*>("从所选备份恢复")->click();
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(accountsThroughOdbc(installation), "甲;乙;");
    EXPECT_TRUE(dialog.status().startsWith(QString::fromUtf8("恢复完成。")));
}

TEST(BackupComponent, ServerInstallationsAreToldToUseTheServersTools) {
    Installation installation;
    // Links the built component from the staging folder into the installation.
    installation.linkComponent("kavelba.so");
    ConnectionSettings server;
    server.kindText = "7";
    ASSERT_TRUE(writeConnectionSettings(installation.dir(), server));
    // Catches the messages the component shows, so the test can count them.
    MessageLog messages;
    EXPECT_EQ(callProductLibrary(installation.dir(), kBackupLibrary, kBackupExport, 0, "1"),
              ProductCallResult::Called);
    ASSERT_EQ(messages.lines().size(), 1u);
    // A server installation gets one message pointing to the server's own tools instead of the
    // dialog.
    EXPECT_NE(messages.lines()[0].find("数据库服务器自带的工具"), std::string::npos);
}

TEST(BackupComponent, OpensTheDialogForTheEmbeddedDatabase) {
    BackupInstallation installation;
    installation.linkComponent("kavelba.so");
    // Acts on the modal dialog once it is shown: it backs up, then closes, so the call can return.
    test::WhenModalShown backingUp([](QWidget* dialog) {
        dialog->findChild<QPushButton*>("立即备份")->click();
        dialog->findChild<QPushButton*>("关闭")->click();
    });
    EXPECT_EQ(callProductLibrary(installation.dir(), kBackupLibrary, kBackupExport, 0, "1"),
              ProductCallResult::Called);
    EXPECT_TRUE(backingUp.acted());
    auto copies = listBackups(installation.folder());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(accountsIn(copies[0]), accountsIn(installation.databaseFile()));
}
