#pragma once
// The server logins of the company's people, where every person signs in as themselves
// (PostgreSQL roles, MariaDB users 'LOGIN'@'%'; names in company/server_login.h).
//
// Administrators manage logins without any right to manage the server's roles and users
// themselves: the owner of the company database (the account given to init and secure) makes a
// few procedures that run with its rights (PostgreSQL SECURITY DEFINER functions, MariaDB SQL
// SECURITY DEFINER procedures), and only the administrators' group may call them. They touch no
// role but the logins of this database's people (named DATABASE "." ACCOUNT, and members of its
// workstation group), give no server right beyond the database's own groups, and take a
// password only as a verifier computed here (company/server_password.h). The owner needs the
// right to make and change logins and roles (PostgreSQL CREATEROLE; MariaDB CREATE USER, the
// roles it made, select on mysql.roles_mapping and update on the database "mysql" for default
// roles); the administrators need none of it.
#include <string>
#include <vector>

namespace atrium {
class DbConnection;
}

namespace atrium::admin {

// The statements, run by the owner once the groups of privilegeStatements exist, that make the
// procedures and let the administrators' group call them. Running them again changes nothing.
std::vector<std::string> loginManagementStatements(int kind, const std::string& database);

// A name as a statement of the server of `kind` takes it: "name" (PostgreSQL), `name` (MariaDB),
// the quote doubled inside.
std::string serverIdentifier(int kind, const std::string& name);

// Run by the owner after the schema and the system rows exist (init, secure): what the password
// method needs, the groups and rights of privilegeStatements and loginManagementStatements.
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
// Makes the account's login (or takes the one left by an earlier run) with `password`, in the
// workstation group, the administrators' group when `administrator`, and the group of its role
// policy when one exists; it may sign in only when `enabled`.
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

// A password no one knows, for a login that may not sign in until its password is set, and the
// one-time passwords of `secure`: 20 characters of letters and digits from libsodium.
std::string randomPassword();

}  // namespace atrium::admin
