// atrium-admin passwd DIR ACCOUNT PASSWORD: sets an account's login password in the company
// database. Only the salted hash is stored ([密码散列] of system_password); where every person
// signs in as themselves, the server login's password is set instead and nothing is stored.
#include <cstdio>
#include <filesystem>
#include <string>

#include "accounts.h"
#include "args.h"
#include "commands.h"
#include "company/server_login.h"
#include "db/db_connection.h"
#include "open_installation.h"
#include "password_input.h"

namespace atrium::admin {

// A PASSWORD of "-" is read as one line from standard input, so it need not stand on a command
// line that other users of the machine can list.
int cmdPasswd(const std::vector<std::string>& argv) {
    Args args = parseArgs(argv);
    args.allowOnly({});
    if (args.words.size() != 3) throw UsageError("passwd takes DIR ACCOUNT PASSWORD");
    const std::filesystem::path dir = std::filesystem::absolute(args.words[0]);
    const std::string& account = args.words[1];
    std::string password = args.words[2];
    if (account.empty()) throw UsageError("passwd needs an ACCOUNT");
    requireStorable(account, "ACCOUNT");
    if (password == "-") {
        auto typed = readPassword("passwd", "new password of " + account + ": ", true);
        if (!typed) return 1;
        password = *typed;
    }
    DbConnection db;
    if (!openInstallationDatabase(db, dir, "passwd")) return 1;
    DbConnectionRunner runner(db);
    const AccountLookup lookup = readAccount(runner, account).lookup;
    if (lookup == AccountLookup::Unreadable) {
        std::fprintf(stderr, "atrium-admin passwd: the company database could not be read: %s\n",
                     db.lastError().c_str());
        return 1;
    }
    if (lookup == AccountLookup::NoSuchAccount) {
        std::fprintf(stderr, "atrium-admin passwd: no account %s in system_password\n",
                     account.c_str());
        return 1;
    }
    // Where every person signs in as themselves the server keeps the password, as a verifier
    // computed here; the row keeps none.
    if (const std::optional<LoginServer> logins = loginServerOf(db, dir)) {
        if (const std::string error = setLoginPassword(*logins, account, password);
            !error.empty()) {
            std::fprintf(
                stderr,
                "atrium-admin passwd: the password of the server login %s could not be set: %s\n",
                serverLoginFor(logins->database, account).c_str(), error.c_str());
            return 1;
        }
        std::printf("password of %s set on the server\n", account.c_str());
        return 0;
    }
    const std::string hash = hashPassword(password);
    if (hash.empty() || !storePasswordHash(runner, account, hash)) {
        std::fprintf(stderr, "atrium-admin passwd: the password could not be stored: %s\n",
                     db.lastError().c_str());
        return 1;
    }
    std::printf("password of %s set\n", account.c_str());
    return 0;
}

}  // namespace atrium::admin
