/*
 * Finds which ODBC drivers named in connection strings are not installed. driverNameOf pulls the
 * DRIVER= value out of one string. registeredOdbcDrivers lists the installed driver names through
 * an ODBC environment of its own. missingOdbcDrivers compares the two, ignoring ASCII letter case.
 */
#include "db/odbc_drivers.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>

#include "text/ascii.h"
#include "text/gbk.h"

namespace atrium {

std::string driverNameOf(std::string_view connectionString) {
    const std::string lower = asciiLower(connectionString);
    size_t at = 0;
    while ((at = lower.find("driver=", at)) != std::string::npos) {
        // Only a keyword at the start of the string or of a part counts.
        if (at == 0 || lower[at - 1] == ';') break;
        // A match inside another part's text, such as "xdriver=", is skipped, and the search goes
        // on after it.
        at += 7;
    }
    if (at == std::string::npos) return {};
    size_t start = at + 7;
    // A braced name ends at the first '}'; no "}}" escape is read. For example,
    // "DSN=a;DRIVER={SQLite3};Database=x" gives "SQLite3".
    if (start < connectionString.size() && connectionString[start] == '{') {
        size_t end = connectionString.find('}', start + 1);
        if (end == std::string_view::npos) return {};
        return std::string(connectionString.substr(start + 1, end - start - 1));
    }
    size_t end = connectionString.find(';', start);
    return std::string(connectionString.substr(
        start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::vector<std::string> registeredOdbcDrivers() {
    std::vector<std::string> names;
    SQLHENV environment = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment))) return names;
    // ODBC 3 behaviour is set before the environment is used for anything else.
    SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                  0);
    SQLCHAR name[512];
    SQLCHAR attributes[2048];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT attributesLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    // SQL_FETCH_FIRST starts the list and later calls take SQL_FETCH_NEXT; SQL_NO_DATA after the
    // last driver, or any failure, ends the loop.
    while (SQL_SUCCEEDED(SQLDrivers(environment, direction, name, sizeof name, &nameLength,
                                    attributes, sizeof attributes, &attributesLength))) {
        names.push_back(gbkToUtf8(reinterpret_cast<const char*>(name)));
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
    return names;
}

std::vector<std::string> missingOdbcDrivers(const std::vector<std::string>& connectionStrings) {
    const std::vector<std::string> registered = registeredOdbcDrivers();
    std::vector<std::string> missing;
    for (const std::string& connection : connectionStrings) {
        std::string driver = driverNameOf(connection);
        // A string without DRIVER=, such as one that names a DSN, has no driver to check.
        if (driver.empty()) continue;
        bool known = std::any_of(registered.begin(), registered.end(), [&](const std::string& r) {
            return equalsIgnoringAsciiCase(r, driver);
        });
        // Each missing name is listed once, in the order it first appears; this duplicate test is
        // case-sensitive.
        if (!known && std::find(missing.begin(), missing.end(), driver) == missing.end())
            missing.push_back(driver);
    }
    return missing;
}

}  // namespace atrium
