#pragma once
// The functions through which the administrators manage the persons' logins of one company
// database, so that they need no right to make or change logins on the server themselves:
// PostgreSQL's CREATEROLE (in version 15) lets a role grant itself almost every role of the
// server and change any other login; MariaDB's CREATE USER lets a user change any other
// user's password, root's too. The functions run with the rights of the database's owner
// (SECURITY DEFINER) and reach only the logins of this database: DATABASE "." ACCOUNT, and for
// every change but the first a login that is in one of the database's groups already. Only the
// administrators' group may call them. Errors are raised as the server's errors.
//
// PostgreSQL (SELECT public.<function>(...)); VERIFIER is a SCRAM-SHA-256 verifier
// ("SCRAM-SHA-256$…", company/server_password.h's scramSha256Verifier):
//   atrium_login_create(account text, verifier text)      a login in the workstations' group
//   atrium_login_password(account text, verifier text)    its password
//   atrium_login_enable(account text, enabled boolean)    may sign in (unlock) or not (lock)
//   atrium_login_groups(account text, administrator boolean, role_policy text)
//                               its groups: the business role's group of `role_policy` (made
//                               when missing; "" the workstations' group), and the
//                               administrators' group when `administrator`
//   atrium_login_drop(account text)                       the login removed
// Locking refuses the next sign-in; a session already open goes on until it ends.
#include <string>
#include <vector>

namespace atrium {

// The statements that make the functions (run by the owner as part of privilegeStatements);
// nothing for another kind. `database` is a name privilegeStatements accepts.
std::vector<std::string> loginFunctionStatements(int kind, const std::string& database);

}  // namespace atrium
