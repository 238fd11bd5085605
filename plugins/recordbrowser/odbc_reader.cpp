/*
 * Reads the shell's connection through plain ODBC. Statement owns one statement handle. query
 * collects every column of each row as UTF-8 text, up to a row limit. firstRow pairs the first
 * row's values with their column names. existingTable searches the catalog's tables and views for
 * a name. Text goes to the driver as GBK and comes back through fromGbk.
 */
#include "odbc_reader.h"

#include <sqlext.h>

#include <algorithm>
#include <utility>

#include "atrium_sdk.h"
#include "gbk_text.h"

namespace recordbrowser {
namespace {

// One statement handle, freed on every path.
class Statement {
  public:
    explicit Statement(SQLHDBC connection) : connection_(connection) {
        // A null connection or a failed allocation leaves handle_ null. Then valid() is false and
        // execute returns false without calling the driver.
        if (connection == SQL_NULL_HDBC ||
            !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle_)))
            handle_ = SQL_NULL_HSTMT;
    }
    ~Statement() {
        // The handle is freed only when it was allocated; the destructor runs on every return path
        // of query and existingTable.
        if (handle_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, handle_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    SQLHSTMT get() const { return handle_; }
    bool valid() const { return handle_ != SQL_NULL_HSTMT; }

    bool execute(const std::string& sqlUtf8) {
        if (!valid()) return false;
        // The shell writes the names of the driver's dialect into the bracketed statement.
        std::string gbk = atrium_driver_statement(connection_, toGbk(sqlUtf8).c_str());
        return SQL_SUCCEEDED(
            SQLExecDirect(handle_, reinterpret_cast<SQLCHAR*>(gbk.data()), SQL_NTS));
    }

  private:
    SQLHDBC connection_;
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

// The GBK bytes of a column of the current row, read in pieces; NULL gives "".
std::string readGbk(SQLHSTMT statement, SQLUSMALLINT column) {
    std::string value;
    char buffer[1024];
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN rc =
            SQLGetData(statement, column, SQL_C_CHAR, buffer, sizeof buffer, &length);
        // An error, SQL_NO_DATA after the last piece, or a NULL value ends the read.
        if (!SQL_SUCCEEDED(rc) || length == SQL_NULL_DATA) break;
        // With the 1024-byte buffer, a 3000-byte value arrives as two truncated pieces of 1023
        // bytes plus NUL, then the last 954 bytes with their exact length.
        const bool more = rc == SQL_SUCCESS_WITH_INFO &&
                          (length == SQL_NO_TOTAL || length >= SQLLEN(sizeof buffer));
        if (more) {
            value.append(buffer, sizeof buffer - 1);  // the piece is NUL-terminated
            continue;
        }
        // The length of the last piece is the one the driver reported. Taking max with 0 keeps a
        // negative indicator from being cast to a size.
        value.append(buffer, static_cast<std::size_t>(std::max<SQLLEN>(length, 0)));
        break;
    }
    return value;
}

std::string read(SQLHSTMT statement, SQLUSMALLINT column) {
    return fromGbk(readGbk(statement, column));
}

std::vector<std::string> columnNames(SQLHSTMT statement) {
    SQLSMALLINT count = 0;
    // If the count fails, it stays 0, so the result has no names and its rows have no values.
    SQLNumResultCols(statement, &count);
    std::vector<std::string> names;
    for (SQLSMALLINT i = 1; i <= count; ++i) {
        SQLCHAR name[512] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeCol(statement, i, name, sizeof name, &nameLength, &type, &size, &digits,
                       &nullable);
        names.push_back(fromGbk(reinterpret_cast<const char*>(name)));
    }
    return names;
}

bool sameName(const std::string& a, const std::string& b) {
    // The lengths must match; ASCII letters compare without case, and all other bytes, GBK
    // included, compare exactly.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace

Rows OdbcReader::query(const std::string& sqlUtf8, std::size_t maxRows) const {
    Rows result;
    Statement statement(connection_);
    if (!statement.execute(sqlUtf8)) return result;
    result.ok = true;
    result.columns = columnNames(statement.get());
    while (SQL_SUCCEEDED(SQLFetch(statement.get()))) {
        // The check runs after a fetch. With maxRows 1 and two rows, the second fetch sets
        // truncated. With exactly maxRows rows, the loop ends on no more data and truncated stays
        // false.
        if (result.rows.size() == maxRows) {
            result.truncated = true;
            break;
        }
        std::vector<std::string> row;
        for (std::size_t i = 1; i <= result.columns.size(); ++i)
            row.push_back(read(statement.get(), static_cast<SQLUSMALLINT>(i)));
        result.rows.push_back(std::move(row));
    }
    return result;
}

std::optional<std::vector<std::pair<std::string, std::string>>> OdbcReader::firstRow(
    const std::string& sqlUtf8) const {
    Rows rows = query(sqlUtf8, 1);
    // A failed statement and an empty result both give nothing.
    if (rows.rows.empty()) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> fields;
    for (std::size_t i = 0; i < rows.columns.size(); ++i)
        fields.emplace_back(rows.columns[i], rows.rows[0][i]);
    return fields;
}

std::optional<std::string> OdbcReader::existingTable(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    Statement statement(connection_);
    if (!statement.valid()) return std::nullopt;
    // Every table and view: the name argument of SQLTables is a pattern, so the comparison is
    // done here, on the names themselves.
    SQLCHAR types[] = "TABLE,VIEW";
    if (!SQL_SUCCEEDED(
            SQLTables(statement.get(), nullptr, 0, nullptr, 0, nullptr, 0, types, SQL_NTS)))
        return std::nullopt;
    std::optional<std::string> found;
    while (SQL_SUCCEEDED(SQLFetch(statement.get()))) {
        std::string table = read(statement.get(), 3);  // TABLE_NAME
        // An exact match returns at once. Otherwise the first case-insensitive match is kept, so a
        // table ORDERS is found for orders when no table has exactly that name.
        if (table == name) return table;
        if (!found && sameName(table, name)) found = std::move(table);
    }
    return found;
}

std::optional<std::string> bracketed(const std::string& table) {
    // A ']' inside the name would close the bracket early, so such names are refused rather than
    // escaped.
    if (table.empty() || table.find(']') != std::string::npos) return std::nullopt;
    return "[" + table + "]";
}

std::string quoted(const std::string& value) {
    std::string text = "'";
    for (char c : value) {
        text += c;
        // O'Brien becomes 'O''Brien'.
        if (c == '\'') text += '\'';
    }
    return text + "'";
}

}  // namespace recordbrowser
