#pragma once
// Which ODBC drivers the driver manager knows (odbcinst.ini), for telling an administrator that
// a database kind's driver is not installed rather than only that the connection failed.
#include <string>
#include <string_view>
#include <vector>

namespace atrium {

// The driver a connection string names ("DRIVER={MySQL ODBC 3.51 Driver};..." gives
// "MySQL ODBC 3.51 Driver"; the keyword in any letter case, the value with or without braces);
// "" when it names none (a DSN).
std::string driverNameOf(std::string_view connectionString);

// The names of the drivers registered with the driver manager.
std::vector<std::string> registeredOdbcDrivers();

// The driver names of these connection strings that are not registered, each once, in order.
std::vector<std::string> missingOdbcDrivers(const std::vector<std::string>& connectionStrings);

}  // namespace atrium
