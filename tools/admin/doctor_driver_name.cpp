/*
 * Checks whether the MySQL driver name that kind 0 connection strings use is registered with ODBC,
 * and builds the root command that registers the MariaDB connector under that name. The command
 * text is built once and placed in the advice of the check line when the name is missing.
 */
#include "doctor_driver_name.h"

#include <algorithm>

namespace atrium::admin {

std::string mySqlDriverRegistration() {
    // printf writes a driver section in ini form, and odbcinst reads it from standard input (-r)
    // to install it as a driver (-i -d).
    return "printf '[" + std::string(kMySqlDriverName) +
           "]\\nDriver=libmaodbc.so\\nThreading=0\\n' | odbcinst -i -d -r";
}

CheckLine checkMySqlDriverName(int kind, const std::vector<std::string>& registeredDrivers) {
    const std::string name = "\"" + std::string(kMySqlDriverName) + "\"";
    const auto registered = [&](const char* driver) {
        return std::find(registeredDrivers.begin(), registeredDrivers.end(), driver) !=
               registeredDrivers.end();
    };
    // If the name is registered, the line is ok whatever the kind.
    if (registered(kMySqlDriverName))
        return {CheckLevel::Ok, "MySQL driver name: " + name + " registered"};
    // Known kinds other than 0 never use the name. Only kind 0 (error) and -1, an unreadable kind
    // (warning), carry on.
    if (kind != 0 && kind != -1)
        return {CheckLevel::Ok, "MySQL driver name: " + name +
                                    " not registered (only kind 0 installations need it)"};
    // Installing the connector's package makes the atrium package register it.
    const std::string connector =
        registered("MariaDB Unicode")
            ? std::string()
            : "install the MariaDB connector (apt install odbc-mariadb), then ";
    return {
        kind == 0 ? CheckLevel::Error : CheckLevel::Warning,
        "MySQL driver name: " + name + " is not registered" +
            (kind == 0 ? ", and kind 0 connections name it" : " (kind 0 installations need it)") +
            ": " + connector +
            "register the MariaDB connector under it as root: " + mySqlDriverRegistration()};
}

}  // namespace atrium::admin
