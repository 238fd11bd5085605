#include "login_check.h"

#include "company/connection_settings.h"
#include "company/open_connection.h"
#include "company/role.h"
#include "company/sign_in_failure.h"
#include "config/installation_files.h"
#include "config/refused_link.h"
#include "config/settings.h"
#include "db/db_connection.h"
#include "db/time_limits.h"

namespace atrium {

namespace {

LoginVerdict verdictOnRefusal(const DbConnection& db) {
    if (db.noAnswer()) return LoginVerdict::ServerUnreachable;
    switch (signInFailureOf(db.lastError())) {
        case SignInFailure::AccountOrPassword:
            return LoginVerdict::WrongPassword;
        case SignInFailure::Locked:
            return LoginVerdict::Locked;
        case SignInFailure::NoAccess:
            return LoginVerdict::NoCompanyAccess;
        case SignInFailure::Unreachable:
            return LoginVerdict::ServerUnreachable;
        case SignInFailure::Other:
            break;
    }
    return LoginVerdict::ServerRefused;
}

// Whoever logs in under any spelling of the built-in administrator is unrestricted, so the row
// that admits them must be the one spelled as AdminAccount: a row under another spelling (typed
// as such, or handed back for the administrator by a database that compares ignoring case)
// admits nobody.
bool administratorSpelledOtherwise(const std::string& account, const AccountRead& read) {
    return isBuiltInAdministrator(account) && read.lookup == AccountLookup::Found &&
           read.row.account != installationSettings().adminAccount;
}

}  // namespace

std::string settingsFileProblem(const std::filesystem::path& dir) {
    std::string problem = connectionFileMessage(readConnectionFile(dir).status);
    if (!problem.empty()) reportRefusedLink();
    return problem;
}

bool installationSignsInPersons(const std::filesystem::path& dir) {
    const ConnectionFileRead file = readConnectionFile(dir);
    return file.status == SealedFileStatus::Ok &&
           signsInPersons(decipherConnectionSettings(dir, file.ciphered));
}

LoginVerdict signInPerson(DbConnection& db, const std::filesystem::path& dir,
                          const std::string& account, const std::string& password) {
    db.setStatementTimeLimit(kConnectSeconds);
    const SignIn person(account, password);
    if (!openConnection(db, dir, &person)) return verdictOnRefusal(db);
    DbConnectionRunner runner(db);
    const AccountRead read = readAccount(runner, account);
    if (administratorSpelledOtherwise(account, read))
        return LoginVerdict::AdministratorSpelledOtherwise;
    switch (read.lookup) {
        case AccountLookup::Unreadable:
            return LoginVerdict::DatabaseUnreadable;
        case AccountLookup::NoSuchAccount:
            return LoginVerdict::NoCompanyAccess;
        case AccountLookup::Found:
            break;
    }
    return read.row.status == kAccountUsable ? LoginVerdict::Accepted : LoginVerdict::Locked;
}

std::string openInstallationDatabase(DbConnection& db, const std::filesystem::path& dir) {
    // Checked first: the shell's own reader ends the program on a bad settings file, and a
    // component must leave that decision to the shell. The message is the shell's own.
    if (std::string problem = settingsFileProblem(dir); !problem.empty()) return problem;
    // Every statement of the login waits as long as connecting may, no longer.
    db.setStatementTimeLimit(kConnectSeconds);
    if (openConnection(db, dir)) return {};
    if (db.noAnswer()) return noAnswerMessage(db.noAnswerSeconds());
    return "连接数据库服务器失败，请与管理员联系！";
}

std::string noAnswerMessage(int seconds) {
    return "连接数据库服务器失败：服务器 " + std::to_string(seconds) +
           " 秒内没有应答，请稍后再试或与管理员联系！";
}

LoginVerdict verifyLogin(DbConnection& db, const std::string& account,
                         const std::string& password) {
    DbConnectionRunner runner(db);
    const AccountRead read = readAccount(runner, account);
    if (administratorSpelledOtherwise(account, read))
        return LoginVerdict::AdministratorSpelledOtherwise;
    return judgeLogin(read, password);
}

bool writeLoggedInUser(const std::filesystem::path& dir, const std::string& account) {
    std::string company;
    SealedFileRead previous = loadInstallationFile(dir, userInfoSpec());
    if (previous.status == SealedFileStatus::Ok)
        company = userInfoFrom(previous.values).companyName;
    using V = SealedValue;
    return writeInstallationFile(
        dir, userInfoSpec(),
        {V::text(company), V::text(""), V::text(account), V::text(""), V::text("")});
}

}  // namespace atrium
