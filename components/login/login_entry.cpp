// login.so: the login component. 登录 asks for an account and password, checks them against
// the company database and writes the logged-in user's file for the shell.
#include <cstdio>
#include <cstdlib>

#include "atrium_sdk.h"
#include "config/failure.h"
#include "config/program_end.h"
#include "db/db_connection.h"
#include "dialogs/message_box.h"
#include "host.h"
#include "login_check.h"
#include "login_dialog.h"

namespace {

// Unattended login for scripted runs and tests: ATRIUM_LOGIN_USER and ATRIUM_LOGIN_PASSWORD.
bool unattended(std::string& account, std::string& password) {
    const char* user = std::getenv("ATRIUM_LOGIN_USER");
    if (user == nullptr || *user == '\0') return false;
    const char* secret = std::getenv("ATRIUM_LOGIN_PASSWORD");
    account = user;
    password = secret ? secret : "";
    return true;
}

int32_t logIn() {
    using namespace atrium;
    const std::filesystem::path dir = component::hostInstallationDirectory();
    DbConnection db;
    std::string account, password;
    const bool scripted = unattended(account, password);
    if (!scripted && !component::canShowWindows()) return 0;
    // A settings file that cannot be used or a database that does not open is told to the
    // user (and, in a scripted run, on standard error too) and refuses the login.
    if (std::string problem = openInstallationDatabase(db, dir); !problem.empty()) {
        showMessage(problem, kError, true);
        if (scripted) std::fprintf(stderr, "%s\n", problem.c_str());
        return 0;
    }
    if (scripted) {
        const LoginVerdict verdict = verifyLogin(db, account, password);
        if (verdict == LoginVerdict::DatabaseUnreadable ||
            verdict == LoginVerdict::AdministratorSpelledOtherwise) {
            const std::string text = loginVerdictText(verdict);
            showMessage(text, kError, true);
            std::fprintf(stderr, "%s\n", text.c_str());
            return 0;
        }
        if (verdict != LoginVerdict::Accepted) {
            std::fprintf(stderr, "login refused for account %s\n", account.c_str());
            return 0;
        }
    } else {
        LoginDialog dialog(
            [&db](const std::string& a, const std::string& p) { return verifyLogin(db, a, p); });
        if (dialog.exec() != QDialog::Accepted) return 0;
        account = dialog.account();
    }
    if (!writeLoggedInUser(dir, account)) {
        showMessage("用户信息文件无法写入，不能登录！", kError, true);
        return 0;
    }
    return 1;
}

}  // namespace

ATRIUM_EXPORT int32_t 登录(int32_t* /*connectionHandle: assigned by the shell later*/) {
    atrium::component::followUnattendedRun();
    // A settings file that turns unusable while the database is opened shows its coded message
    // and refuses the login; the shell then ends.
    atrium::setFailureHandler([](const atrium::Failure& failure) {
        atrium::showMessage(failure.text, failure.messageKind, failure.kindTitle);
        return false;
    });
    try {
        return logIn();
    } catch (const atrium::ProgramEnd&) {
        return 0;
    }
}
