#pragma once
// Why a server refused a person's sign-in, read from the driver's diagnostics of the failed
// connection (db/odbc_diagnostics.h). The servers do not tell a wrong password from an unknown
// account (PostgreSQL: "password authentication failed" for both; MariaDB: "Access denied ...
// (using password: YES)"), so neither can the login.
#include <string>

namespace atrium {

enum class SignInFailure {
    AccountOrPassword,  // the server rejected the account and password
    Locked,       // the login exists and is disabled (PostgreSQL NOLOGIN, MariaDB ACCOUNT LOCK)
    NoAccess,     // signed in, but the login may not use the company database
    Unreachable,  // no server answered at the address
    Other,        // refused for another reason (too many connections, a shutdown, ...)
};

// PostgreSQL's texts are recognised in English and in its Chinese translation.
SignInFailure signInFailureOf(const std::string& diagnostics);

}  // namespace atrium
