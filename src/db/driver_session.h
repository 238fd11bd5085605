#pragma once
// What a fresh connection is told before the shell's first statement, per database server, so
// that its texts travel as GBK and a ' doubled by sqlQuote is the only escape in a literal.
#include <sql.h>

#include <string>
#include <string_view>
#include <vector>

namespace atrium {

// The statements that set up a session on a server that names itself `dbmsName`
// (SQL_DBMS_NAME): MySQL/MariaDB read GBK and no backslash escapes, PostgreSQL reads GBK and
// plans cursors for all their rows;
// nothing for SQLite and the others.
std::vector<std::string> sessionSetupStatements(std::string_view dbmsName);

// Runs them on an open connection; false when one of them failed.
bool prepareSession(SQLHDBC connection);

}  // namespace atrium
