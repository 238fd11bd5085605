#pragma once
// doctor's line on how the workstations sign in to the company server: one shared account (a
// warning saying what that exposes), or every person as themselves (checked on the server as
// the administrator doctor signed in as).
#include <optional>
#include <string>
#include <vector>

#include "doctor_checks.h"

namespace atrium {
class DbConnection;
struct ConnectionSettings;
}  // namespace atrium

namespace atrium::admin {

// The line for settings of a server kind; nothing for the file kinds (4, 5, 6), whose file's
// permissions decide who may change the company database. `connected`: doctor's connection
// opened (as the administrator, where every person signs in as themselves); `problems`: what
// personModeProblems found there.
std::optional<CheckLine> checkSignIn(const ConnectionSettings& settings, bool connected,
                                     const std::vector<std::string>& problems);

// What is amiss with the server's groups and rights where every person signs in as themselves,
// asked on the administrator's connection: the workstation group missing or able to delete
// accounts or change the schema (PostgreSQL), the administrator not in (MariaDB: not signing in
// with) the administrators' group, the login functions missing or not callable, password hashes
// left in system_password.
std::vector<std::string> personModeProblems(DbConnection& db, int kind,
                                            const std::string& database);

}  // namespace atrium::admin
