/*
 * Manages the server logins of a company database from the client side by calling the
 * administrators' login functions. Each change is one statement, select public.NAME(...) on
 * PostgreSQL or call NAME(...) on MariaDB, with the arguments made into literals. A password is
 * first turned into the server's verifier through serverPasswordClause, and only that verifier
 * goes into the call. Errors come back as the connection's last error text, with the empty string
 * meaning success. runOwnerStatements installs the functions and privileges as the owner, and the
 * other calls rely on them.
 */
#include "server_logins.h"

#include <sodium.h>

#include <optional>
#include <stdexcept>

#include "company/role.h"
#include "company/server_login.h"
#include "company/server_password.h"
#include "db/db_connection.h"
#include "db/sql_text.h"
#include "server_privileges.h"

namespace atrium::admin {
namespace {

constexpr int kPostgreSql = 7;

std::string literal(const std::string& value) {
    return "'" + sqlQuote(value) + "'";
}

// PostgreSQL takes true or false; MariaDB takes 1 or 0 for its BOOLEAN parameters.
std::string boolean(int kind, bool value) {
    if (kind == kPostgreSql) return value ? "true" : "false";
    return value ? "1" : "0";
}

// The verifier of a password clause: the text between its quotes, a doubled quote read as one
// ("PASSWORD 'SCRAM-SHA-256$...'", "IDENTIFIED VIA ed25519 USING '...'").
std::optional<std::string> verifierOf(const std::string& clause) {
    const size_t open = clause.find('\'');
    const size_t close = clause.rfind('\'');
    if (open == std::string::npos || close <= open) return std::nullopt;
    std::string verifier;
    // A quote inside the clause appears doubled, so after copying one the loop skips the next:
    // USING 'ab''c' yields ab'c. With fewer than two quotes, close is not after open and nothing
    // is returned.
    for (size_t i = open + 1; i < close; ++i) {
        verifier += clause[i];
        if (clause[i] == '\'') ++i;
    }
    return verifier;
}

// Runs one of the administrators' login functions: PostgreSQL `select public.NAME(...)`,
// MariaDB `call NAME(...)`.
std::string call(const LoginServer& server, const std::string& name,
                 const std::vector<std::string>& arguments) {
    std::string text =
        server.kind == kPostgreSql ? "select public." + name + "(" : "call " + name + "(";
    // Arguments are joined by commas with none before the first: {a, b} gives NAME(a,b).
    for (size_t i = 0; i < arguments.size(); ++i) text += (i ? "," : "") + arguments[i];
    if (!server.db.execute(text + ")")) return server.db.lastError();
    return "";
}

// The verifier of `password` for the account's login, as a literal; nothing when none could be
// made.
std::optional<std::string> verifierArgument(const LoginServer& server, const std::string& account,
                                            const std::string& password) {
    // The clause is built for the full server login (database, a dot, account), and only the
    // unquoted verifier is taken from it.
    const std::optional<std::string> v = verifierOf(
        serverPasswordClause(server.kind, serverLoginFor(server.database, account), password));
    if (!v) return std::nullopt;
    return literal(*v);
}

// Characters, not bytes, of UTF-8 text.
size_t utf8Length(const std::string& text) {
    size_t n = 0;
    // Counts every byte that is not a continuation byte (10xxxxxx): é, bytes C3 A9, counts as 1.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

const char kNoVerifier[] = "no password verifier could be computed for this server";

}  // namespace

std::string serverIdentifier(int kind, const std::string& name) {
    const char quote = kind == kPostgreSql ? '"' : '`';
    std::string quoted(1, quote);
    // An embedded quote character is doubled: for MariaDB, a`b becomes `a``b`.
    for (char c : name) quoted += c == quote ? std::string(2, c) : std::string(1, c);
    return quoted + quote;
}

std::string runOwnerStatements(DbConnection& owner, int kind, const std::string& database) {
    // Password method setup runs before the privilege statements. The first failing statement
    // stops the run, and its first line is added to the error.
    std::vector<std::string> statements = passwordMethodSetupStatements(kind);
    for (std::string& s : privilegeStatements(kind, database)) statements.push_back(std::move(s));
    for (const std::string& statement : statements)
        if (!owner.execute(statement))
            return owner.lastError() + "\n  in: " + statement.substr(0, statement.find('\n'));
    return "";
}

std::string loginNameProblem(int kind, const std::string& database, const std::string& account) {
    const std::string login = serverLoginFor(database, account);
    // PostgreSQL bounds the login by bytes and MariaDB by characters. With database acme, an
    // account of 59 bytes makes a 64-byte login, which is refused for PostgreSQL.
    if (kind == kPostgreSql ? login.size() > 63 : utf8Length(login) > 80)
        return "the server login " + login + " would be longer than the server keeps (" +
               (kind == kPostgreSql ? "63 bytes" : "80 characters") + ")";
    return "";
}

bool isAdministratorAccount(const std::string& account, const std::string& rolePolicy) {
    return isBuiltInAdministrator(account) || rolePolicy == kUnrestrictedRole;
}

std::string createLogin(const LoginServer& server, const std::string& account,
                        const std::string& password, bool enabled, bool administrator,
                        const std::string& rolePolicy) {
    if (std::string problem = loginNameProblem(server.kind, server.database, account);
        !problem.empty())
        return problem;
    const std::optional<std::string> verifier = verifierArgument(server, account, password);
    if (!verifier) return kNoVerifier;
    // A login an earlier run made (one of this database's, by the function's own check) is
    // taken as it is and given the password.
    if (std::string error = call(server, "atrium_login_create", {literal(account), *verifier});
        !error.empty() && !setLoginPassword(server, account, password).empty())
        return error;
    // Both calls run, in order, while the braced list is built and before the loop. Groups are
    // therefore set even when enabling failed, and the first error is returned.
    for (const std::string& error : {setLoginEnabled(server, account, enabled),
                                     setLoginGroups(server, account, administrator, rolePolicy)})
        if (!error.empty()) return error;
    return "";
}

std::string setLoginPassword(const LoginServer& server, const std::string& account,
                             const std::string& password) {
    const std::optional<std::string> verifier = verifierArgument(server, account, password);
    if (!verifier) return kNoVerifier;
    return call(server, "atrium_login_password", {literal(account), *verifier});
}

std::string setLoginEnabled(const LoginServer& server, const std::string& account, bool enabled) {
    return call(server, "atrium_login_enable", {literal(account), boolean(server.kind, enabled)});
}

std::string setLoginGroups(const LoginServer& server, const std::string& account,
                           bool administrator, const std::string& rolePolicy) {
    return call(server, "atrium_login_groups",
                {literal(account), boolean(server.kind, administrator), literal(rolePolicy)});
}

std::string dropLogin(const LoginServer& server, const std::string& account) {
    return call(server, "atrium_login_drop", {literal(account)});
}

bool isNoSuchLogin(const std::string& error) {
    // Matches the messages of both servers' membership checks, which contain this phrase.
    return error.find("no login of this database") != std::string::npos;
}

std::string randomPassword() {
    static const char kLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    // sodium_init may be called more than once; only a negative result means the library cannot be
    // used.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
    std::string password;
    // Subtracting one from sizeof leaves out the terminating NUL, so each of the 20 characters is
    // drawn uniformly from 57 letters. That gives about 116 bits, 20 × log2 57.
    for (int i = 0; i < 20; ++i) password += kLetters[randombytes_uniform(sizeof kLetters - 1)];
    return password;
}

}  // namespace atrium::admin
