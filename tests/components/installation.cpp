/*
 * Test fixtures that build a complete throwaway installation. The Installation constructor makes
 * the lib and data folders and opens a SQLite company database through an ODBC connection string.
 * It records that string as kind "4" connection settings and writes sealed user and system info
 * files. Only after that does it point the process-wide installation directory at the folder.
 * Helpers then link in built components, add accounts, run SQL and read back account details
 * through the open connection. MessageLog sends the message log to a temporary file for its own
 * lifetime.
 */
#include "installation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <sstream>

#include "accounts.h"
#include "company/connection_settings.h"
#include "config/installation_files.h"
#include "config/process_state.h"
#include "db/sql_text.h"
#include "db/sqlite_connection.h"
#include "dialogs/message_box.h"
#include "support/test_database.h"

namespace atrium::test {

namespace fs = std::filesystem;

Installation::Installation() {
    fs::create_directories(dir() / "lib");
    fs::create_directories(dir() / "data");
    // The connection string carries the path of the now() extension along with the database file.
    const std::string connection = sqliteConnectionString(databaseFile(), nowExtensionPath());
    EXPECT_TRUE(db_.open(connection)) << db_.lastError();
    createCompanySchema(db_);
    ConnectionSettings settings;
    // The settings store the whole connection string, not just a file name.
    settings.database = connection;
    settings.kindText = "4";
    EXPECT_TRUE(writeConnectionSettings(dir(), settings));
    using V = SealedValue;
    EXPECT_TRUE(writeInstallationFile(
        dir(), userInfoSpec(),
        {V::text(kCompanyName), V::text(""), V::text("previous"), V::text(""), V::text("")}));
    // Twelve system values, of which entries 2, 8 and 11 are written as bytes and the rest as
    // text.
    std::vector<SealedValue> system(12, V::text(""));
    system[0] = V::text("Atrium 测试系统");
    system[1] = V::text("总部");
    system[2] = system[8] = system[11] = V::bytes("");
    EXPECT_TRUE(writeInstallationFile(dir(), systemInfoSpec(), system));
    // Set last, so the files it points to already exist.
    processState().installationDir = dir();
}

void Installation::link(const fs::path& file, const std::string& nameInside) {
    // An empty nameInside keeps the file's own name for the link.
    fs::create_symlink(file, dir() / (nameInside.empty() ? file.filename().string() : nameInside));
}

void Installation::linkComponent(const std::string& fileName) {
    const fs::path staged = fs::path(ATRIUM_STAGE_DIR) / fileName;
    // ASSERT returns from this helper only, so a missing staged file skips the link while the test
    // carries on.
    ASSERT_TRUE(fs::exists(staged)) << staged;
    link(staged);
}

void Installation::addAccount(const std::string& account, const std::string& status,
                              const std::string& password) {
    // An empty password stores an empty hash rather than a hash of the empty string.
    const std::string hash = password.empty() ? "" : hashPassword(password);
    // Every account added this way gets the 管理员 role; each value is quoted with doubled
    // apostrophes.
    run("insert into system_password ([登陆名],[角色策略],[帐号状态],[密码散列]) values ('" +
        sqlQuote(account) + "','管理员','" + sqlQuote(status) + "','" + sqlQuote(hash) + "')");
}

std::string Installation::passwordHashOf(const std::string& account) {
    DbConnectionRunner runner(db_);
    const AccountRead read = readAccount(runner, account);
    // Any lookup result other than Found, not only a missing row, gives "<no account>".
    return read.lookup == AccountLookup::Found ? read.row.passwordHash : "<no account>";
}

void Installation::run(const std::string& sql) {
    // A failure here fails the test but returns only from this helper.
    ASSERT_TRUE(db_.execute(sql)) << sql << "\n" << db_.lastError();
}

std::string Installation::useInstalledConnectionString() {
    ConnectionSettings settings;
    // Same kind "4" settings, but with the installed form of the connection string.
    settings.database = installedSqliteConnectionString(databaseFile(), nowExtensionPath());
    settings.kindText = "4";
    EXPECT_TRUE(writeConnectionSettings(dir(), settings));
    return settings.database;
}

std::string Installation::loggedInAccount() const {
    SealedFileRead user = loadInstallationFile(dir(), userInfoSpec());
    // A sealed file that fails to load gives "<unreadable>" instead of a name.
    if (user.status != SealedFileStatus::Ok) return "<unreadable>";
    return userInfoFrom(user.values).loginAccount;
}

MessageLog::MessageLog() {
    // Set both in the environment, for code that reads the log path from there, and in this
    // process directly.
    setenv("ATRIUM_MESSAGE_LOG", (temp_ / "messages.log").c_str(), 1);
    setMessageLog((temp_ / "messages.log").string());
}

MessageLog::~MessageLog() {
    // Both settings are cleared, so later tests do not write into this deleted temporary folder.
    unsetenv("ATRIUM_MESSAGE_LOG");
    setMessageLog({});
}

std::vector<std::string> MessageLog::lines() const {
    std::vector<std::string> result;
    std::istringstream in(readFile(temp_ / "messages.log"));
    // One entry per line, without its newline.
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

}  // namespace atrium::test
