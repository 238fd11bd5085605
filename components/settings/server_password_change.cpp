#include "server_password_change.h"

#include "company/open_connection.h"
#include "company/server_login.h"
#include "company/server_password.h"
#include "company/sign_in_failure.h"
#include "config/sign_in.h"
#include "db/db_connection.h"
#include "host.h"

namespace atrium {

ServerSignIn trySignIn(const ServerPasswordPlace& place, const std::string& account,
                       const std::string& password) {
    const SignIn person(account, password);
    const auto forms = connectionStringsFor(place.settings, place.programDir, &person);
    if (!forms) return ServerSignIn::Unreachable;
    DbConnection fresh;
    // A server that refused the password is not asked once more with the next driver form.
    if (fresh.openFirstOf(*forms, true)) return ServerSignIn::Accepted;
    return signInFailureOf(fresh.lastError()) == SignInFailure::AccountOrPassword
               ? ServerSignIn::Refused
               : ServerSignIn::Unreachable;
}

PasswordChange changeServerPassword(SqlRunner& db, const ServerPasswordPlace& place,
                                    const std::string& account, const std::string& oldPassword,
                                    const std::string& newPassword, const std::string& repeated) {
    if (account.empty()) return PasswordChange::UnknownAccount;
    switch (trySignIn(place, account, oldPassword)) {
        case ServerSignIn::Refused:
            return PasswordChange::WrongOldPassword;
        case ServerSignIn::Unreachable:
            return PasswordChange::DatabaseUnreadable;
        case ServerSignIn::Accepted:
            break;
    }
    if (newPassword.empty()) return PasswordChange::EmptyNew;
    if (newPassword != repeated) return PasswordChange::Mismatch;
    const std::string statement =
        ownPasswordStatement(databaseKind(place.settings.kindText),
                             serverLoginFor(place.settings.database, account), newPassword);
    if (statement.empty() || !db.execute(statement)) return PasswordChange::StoreFailed;
    // The shell's next connections (a reconnect, the components') sign in with the new password;
    // a host that cannot take it keeps the old one until the next login.
    component::handSignIn(account, newPassword);
    return PasswordChange::Accepted;
}

}  // namespace atrium
