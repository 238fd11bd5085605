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

// Says a refused login to the user (and, in a scripted run, on standard error).
void tellRefusal(const std::string& text, bool scripted) {
    atrium::showMessage(text, atrium::kError, true);
    if (scripted) std::fprintf(stderr, "%s\n", text.c_str());
}

// The shared account of the settings opens the database; the account's row checks the password.
bool logInOnSharedAccount(const std::filesystem::path& dir, bool scripted, std::string& account,
                          const std::string& password) {
    using namespace atrium;
    DbConnection db;
    // A settings file that cannot be used or a database that does not open is told to the
    // user and refuses the login.
    if (std::string problem = openInstallationDatabase(db, dir); !problem.empty()) {
        tellRefusal(problem, scripted);
        return false;
    }
    if (!scripted) {
        LoginDialog dialog(
            [&db](const std::string& a, const std::string& p) { return verifyLogin(db, a, p); });
        if (dialog.exec() != QDialog::Accepted) return false;
        account = dialog.account();
        return true;
    }
    const LoginVerdict verdict = verifyLogin(db, account, password);
    if (verdict == LoginVerdict::DatabaseUnreadable ||
        verdict == LoginVerdict::AdministratorSpelledOtherwise) {
        tellRefusal(loginVerdictText(verdict), scripted);
        return false;
    }
    if (verdict != LoginVerdict::Accepted) {
        std::fprintf(stderr, "login refused for account %s\n", account.c_str());
        return false;
    }
    return true;
}

// Every person signs in to the server as themselves: the server checks the password, and the
// program's connections are made with the sign-in, which stays in memory.
bool logInAsPerson(const std::filesystem::path& dir, bool scripted, std::string& account,
                   std::string password) {
    using namespace atrium;
    DbConnection db;
    if (scripted) {
        const LoginVerdict verdict = signInPerson(db, dir, account, password);
        if (verdict != LoginVerdict::Accepted) {
            tellRefusal(loginVerdictText(verdict), scripted);
            std::fprintf(stderr, "login refused for account %s\n", account.c_str());
            return false;
        }
    } else {
        LoginDialog dialog([&](const std::string& a, const std::string& p) {
            const LoginVerdict verdict = signInPerson(db, dir, a, p);
            if (verdict == LoginVerdict::Accepted) password = p;
            return verdict;
        });
        if (dialog.exec() != QDialog::Accepted) return false;
        account = dialog.account();
    }
    if (!component::handSignIn(account, password)) {
        tellRefusal("登录无法交给主程序，不能登录！", scripted);
        return false;
    }
    return true;
}

int32_t logIn() {
    using namespace atrium;
    const std::filesystem::path dir = component::hostInstallationDirectory();
    std::string account, password;
    const bool scripted = unattended(account, password);
    if (!scripted && !component::canShowWindows()) return 0;
    if (std::string problem = settingsFileProblem(dir); !problem.empty()) {
        tellRefusal(problem, scripted);
        return 0;
    }
    const bool loggedIn = installationSignsInPersons(dir)
                              ? logInAsPerson(dir, scripted, account, std::move(password))
                              : logInOnSharedAccount(dir, scripted, account, password);
    if (!loggedIn) return 0;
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
