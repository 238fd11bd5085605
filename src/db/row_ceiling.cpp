/*
 * Chooses and applies a way to stop a connection reading more rows than its reader wants.
 * rowCeilingOf asks the open connection for its DBMS and driver names, and rowCeilingFor matches
 * their lowercased prefixes. CursorBlockScope saves psqlODBC's two attributes, switches on
 * declare/fetch with a block size for its lifetime, and puts the saved values back when it ends.
 */
#include "db/row_ceiling.h"

#include <sqlext.h>

#include <algorithm>

#include "text/ascii.h"

namespace atrium {
namespace {

// psqlODBC's own connection attributes (its header is not installed).
constexpr SQLINTEGER kPgUseDeclareFetch = 65539;
// Set to the block size while a CursorBlockScope lives.
constexpr SQLINTEGER kPgFetch = 65541;
constexpr long long kLargestBlock = 10000;

std::string infoText(SQLHDBC connection, SQLUSMALLINT what) {
    SQLCHAR text[256] = {};
    SQLSMALLINT length = 0;
    // If the query fails the name is "", which matches no prefix and gives RowCeiling::None; a
    // name longer than the buffer is cut to what fits.
    if (!SQL_SUCCEEDED(SQLGetInfo(connection, what, text, sizeof text, &length))) return {};
    return reinterpret_cast<const char*>(text);
}

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

bool setPgOption(SQLHDBC connection, SQLINTEGER attribute, SQLINTEGER value) {
    // ODBC takes an integer attribute's value in the pointer argument itself, so the number is
    // cast through SQLLEN instead of passing its address.
    return SQL_SUCCEEDED(SQLSetConnectAttr(
        connection, attribute, reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(value)), 0));
}

}  // namespace

RowCeiling rowCeilingFor(std::string_view dbmsName, std::string_view driverName) {
    const std::string dbms = asciiLower(dbmsName);
    const std::string driver = asciiLower(driverName);
    // For example, "PostgreSQL" through "psqlodbcw.so" gives CursorBlocks, PostgreSQL through any
    // other driver gives None, and "MariaDB" gives MaxRows through any driver.
    if (startsWith(dbms, "postgresql") && startsWith(driver, "psqlodbc"))
        return RowCeiling::CursorBlocks;
    if (startsWith(dbms, "mysql") || startsWith(dbms, "mariadb")) return RowCeiling::MaxRows;
    return RowCeiling::None;
}

RowCeiling rowCeilingOf(SQLHDBC connection) {
    return rowCeilingFor(infoText(connection, SQL_DBMS_NAME),
                         infoText(connection, SQL_DRIVER_NAME));
}

bool mayLimitRowsOf(std::string_view sql) {
    // This is a plain substring search, so "limit" anywhere, even inside a name or a quoted value,
    // keeps the statement from getting a row ceiling.
    return asciiLower(sql).find("limit") == std::string::npos;
}

long long cursorBlockFor(long long rowsWanted) {
    // For example, 0 or a negative count gives 1, 25 gives 25, and 50000 gives 10000.
    return std::clamp(rowsWanted, 1LL, kLargestBlock);
}

CursorBlockScope::CursorBlockScope(SQLHDBC connection, long long rowsWanted)
    : connection_(connection) {
    // Both current values are saved first. If either cannot be read, nothing is changed, and the
    // destructor has nothing to restore.
    if (!SQL_SUCCEEDED(
            SQLGetConnectAttr(connection_, kPgUseDeclareFetch, &declareFetch_, 0, nullptr)) ||
        !SQL_SUCCEEDED(SQLGetConnectAttr(connection_, kPgFetch, &fetch_, 0, nullptr)))
        return;
    changed_ = true;
    setPgOption(connection_, kPgUseDeclareFetch, 1);
    setPgOption(connection_, kPgFetch, static_cast<SQLINTEGER>(cursorBlockFor(rowsWanted)));
}

CursorBlockScope::~CursorBlockScope() {
    if (!changed_) return;
    // The values are put back in the reverse order of setting.
    setPgOption(connection_, kPgFetch, fetch_);
    setPgOption(connection_, kPgUseDeclareFetch, declareFetch_);
}

}  // namespace atrium
