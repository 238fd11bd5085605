#pragma once
// Diagnostic records of an ODBC handle as one UTF-8 text, for messages.
#include <sql.h>

#include <string>
#include <string_view>

namespace atrium {

// Every diagnostic record of the handle, one per line as "SQLSTATE: message" (driver text from
// GBK), with the value of any PWD= in it masked.
std::string odbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle);

// True when a diagnostic record of the handle says the connection is gone: SQLSTATE class 08
// (connection exception), or the MySQL client errors "server has gone away" (2006) and "lost
// connection" (2013), or PostgreSQL's administrator shutdown (57P01). A server that has turned
// read-only (PostgreSQL 25006, a standby or a demoted primary; MariaDB 1290 "--read-only", 1792
// and 1836) or a Galera node that has left its cluster's primary component (1047 "WSREP has not
// yet prepared node") is as good as gone for a program that writes: another host may take over.
bool connectionLost(SQLSMALLINT handleType, SQLHANDLE handle);

// True when a diagnostic record of the handle says the database is locked by another
// connection and stayed so for the driver's whole wait: SQLite's "database is locked" and
// "database table is locked".
bool databaseBusy(SQLSMALLINT handleType, SQLHANDLE handle);

// True when a diagnostic record of the handle says a time limit ran out: ODBC's timeouts
// (HYT00, HYT01) and PostgreSQL's cancelled statement (57014, its statement_timeout).
bool timeLimitReached(SQLSMALLINT handleType, SQLHANDLE handle);

// The text with the value of every "PWD=" and "Password=" (letter case ignored) replaced by
// "***": up to the next ";", or a whole braced value ("{a;b}}c}"), so connection strings and
// driver messages can be shown without the password.
std::string maskPasswords(std::string_view text);

}  // namespace atrium
