#pragma once
// How long a connection waits for its database server, and the connection-string options that
// make the drivers keep to it. Checked on this machine: psqlODBC takes the ODBC login timeout
// (libpq's connect_timeout, once per host of SERVER=h1,h2) and the query timeout (the server's
// statement_timeout); MariaDB Connector/ODBC ignores the login timeout and bounds connecting
// and its handshake with CONN_TIMEOUT, and every read and write of a statement with
// READ_TIMEOUT and WRITE_TIMEOUT.
#include <string>
#include <string_view>

namespace atrium {

// The most that opening a connection waits, all connection strings and hosts together.
inline constexpr int kConnectSeconds = 10;

// True when the connection string names a MySQL or MariaDB driver.
bool namesMysqlDriver(std::string_view connectionString);

// The number of hosts of the string's SERVER value ("h1,h2" names two); 1 without one.
int hostCountOf(std::string_view connectionString);

// The string with the MariaDB connector's time options added for a MySQL/MariaDB driver
// (CONN_TIMEOUT = connectSeconds; READ_TIMEOUT and WRITE_TIMEOUT = statementSeconds when it is
// above 0), except those the string sets itself; other strings come back unchanged.
std::string withTimeLimitOptions(std::string_view connectionString, int connectSeconds,
                                 int statementSeconds);

}  // namespace atrium
