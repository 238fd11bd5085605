#pragma once
// The server logins of the company's people, where every person signs in as themselves
// (PostgreSQL roles, MariaDB users 'LOGIN'@'%'; names in company/server_login.h).
//
// Administrators manage logins without any right to manage the server's roles and users
// themselves: they call the login functions that privilegeStatements makes
// (server_login_functions.h), which run with the owner's rights, reach only this database's
// logins and take a password only as a verifier computed here (company/server_password.h).
#include <string>
#include <vector>

namespace atrium {
class DbConnection;
}

namespace atrium::admin {

// A name as a statement of the server of `kind` takes it: "name" (PostgreSQL), `name` (MariaDB),
// the quote doubled inside.
std::string serverIdentifier(int kind, const std::string& name);

// Run by the owner after the schema and the system rows exist (init, secure): what the password
// method needs, then privilegeStatements (the groups, their rights and the login functions).
// "" when every statement ran, else the statement that failed and the server's reason.
std::string runOwnerStatements(DbConnection& owner, int kind, const std::string& database);

// Why `account` can have no login on this server ("" when it can): the login name would be
// longer than the server keeps (63 bytes on PostgreSQL, 80 characters on MariaDB).
std::string loginNameProblem(int kind, const std::string& database, const std::string& account);

// True for the accounts in the administrators' group: the built-in administrator and every
// account whose role policy is the unrestricted "管理员".
bool isAdministratorAccount(const std::string& account, const std::string& rolePolicy);

// The company server a command manages logins on: an administrator's connection (or the
// owner's during init and secure), the database kind (7, 0) and the company database's name.
struct LoginServer {
    DbConnection& db;
    int kind;
    std::string database;
};

// Each gives "" when done, else the server's reason.
//
// Makes the account's login (or takes one of this database's that an earlier run left) with
// `password`, in the group of its role policy (which holds the workstations' rights) and the
// administrators' group when `administrator`; it may sign in only when `enabled`.
std::string createLogin(const LoginServer& server, const std::string& account,
                        const std::string& password, bool enabled, bool administrator,
                        const std::string& rolePolicy);
std::string setLoginPassword(const LoginServer& server, const std::string& account,
                             const std::string& password);
// Lets the login sign in, or not (PostgreSQL LOGIN/NOLOGIN, MariaDB ACCOUNT UNLOCK/LOCK).
std::string setLoginEnabled(const LoginServer& server, const std::string& account, bool enabled);
// The administrators' group and the role policy's group, leaving every other role policy's.
std::string setLoginGroups(const LoginServer& server, const std::string& account,
                           bool administrator, const std::string& rolePolicy);
std::string dropLogin(const LoginServer& server, const std::string& account);

// True for the server's refusal of a login that is none of this database's people (one that is
// not there among them).
bool isNoSuchLogin(const std::string& error);

// A password no one knows, for a login that may not sign in until its password is set, and the
// one-time passwords of `secure`: 20 characters of letters and digits from libsodium.
std::string randomPassword();

}  // namespace atrium::admin
