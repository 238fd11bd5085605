#include "login_check.h"

#include "company/connection_settings.h"
#include "company/open_connection.h"
#include "company/role.h"
#include "config/installation_files.h"
#include "config/refused_link.h"
#include "config/settings.h"
#include "db/db_connection.h"
#include "db/time_limits.h"

namespace atrium {

std::string openInstallationDatabase(DbConnection& db, const std::filesystem::path& dir) {
    // Checked first: the shell's own reader ends the program on a bad settings file, and a
    // component must leave that decision to the shell. The message is the shell's own.
    if (std::string problem = connectionFileMessage(readConnectionFile(dir).status);
        !problem.empty()) {
        reportRefusedLink();
        return problem;
    }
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
    // Whoever logs in under any spelling of the built-in administrator is unrestricted, so the
    // row that admits them must be the one spelled as AdminAccount: a row under another
    // spelling (typed as such, or handed back for the administrator by a database that
    // compares ignoring case) admits nobody.
    if (isBuiltInAdministrator(account) && read.lookup == AccountLookup::Found &&
        read.row.account != installationSettings().adminAccount)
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
