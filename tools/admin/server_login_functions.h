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
// MariaDB: the same names as procedures of the database (CALL <procedure>(...)), the texts
// utf8mb4; VERIFIER is the ed25519 key of the password (scramSha256Verifier's sibling
// ed25519PasswordKey, 43 characters); atrium_login_groups gives the login exactly one group,
// which is its default role (a login has one current role): the administrators' when
// `administrator`, else the business role's group (holding the workstations' rights), else the
// workstations'. Account and role names holding a quote, a backslash or a control character,
// or longer than 100 characters, are refused. The owner needs, besides what
// server_privileges.h says, CREATE USER and update on the database "mysql" (SET DEFAULT ROLE
// ... FOR another login asks for it).
// Locking refuses the next sign-in; a session already open goes on until it ends.
#include <string>
#include <vector>

namespace atrium {

// The statements that make the functions (run by the owner as part of privilegeStatements);
// nothing for another kind. `database` is a name privilegeStatements accepts.
std::vector<std::string> loginFunctionStatements(int kind, const std::string& database);

}  // namespace atrium
