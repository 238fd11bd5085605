/*
 * Tells from a connection string whether it goes to a MySQL or MariaDB driver and how many hosts
 * its SERVER value names, and appends the MariaDB connector's timeout options to such strings.
 */
#include "db/time_limits.h"

#include <algorithm>

#include "db/connection_string_text.h"
#include "db/odbc_drivers.h"
#include "text/ascii.h"

namespace atrium {

bool namesMysqlDriver(std::string_view connectionString) {
    const std::string driver = asciiLower(driverNameOf(connectionString));
    return driver.find("mysql") != std::string::npos || driver.find("mariadb") != std::string::npos;
}

int hostCountOf(std::string_view connectionString) {
    const std::optional<std::string> server = connectionStringAttribute(connectionString, "server");
    if (!server) return 1;
    // Each comma adds one host: "h1,h2,h3" gives 3.
    return 1 + static_cast<int>(std::count(server->begin(), server->end(), ','));
}

std::string withTimeLimitOptions(std::string_view connectionString, int connectSeconds,
                                 int statementSeconds) {
    std::string text(connectionString);
    if (!namesMysqlDriver(connectionString)) return text;
    auto add = [&](std::string_view key, int seconds) {
        // A limit of 0 or less adds nothing, and a key already in the caller's string keeps the
        // caller's value.
        if (seconds <= 0 || connectionStringAttribute(connectionString, key)) return;
        // Example: "DRIVER=MariaDB;SERVER=h" with 10 and 30 gains
        // ";CONN_TIMEOUT=10;READ_TIMEOUT=30;WRITE_TIMEOUT=30;".
        if (!text.empty() && text.back() != ';') text += ';';
        text += std::string(key) + "=" + std::to_string(seconds) + ";";
    };
    add("CONN_TIMEOUT", connectSeconds);
    add("READ_TIMEOUT", statementSeconds);
    add("WRITE_TIMEOUT", statementSeconds);
    return text;
}

}  // namespace atrium
