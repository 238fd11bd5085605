#include "db/odbc_statement.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "db/identifier_quotes.h"
#include "text/gbk.h"

namespace atrium {

OdbcStatement::OdbcStatement(SQLHDBC connection) : connection_(connection) {
    if (connection == SQL_NULL_HDBC ||
        !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle_)))
        handle_ = SQL_NULL_HSTMT;
}

OdbcStatement::~OdbcStatement() {
    if (handle_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, handle_);
}

SQLHSTMT OdbcStatement::release() {
    return std::exchange(handle_, SQLHSTMT{});
}

bool OdbcStatement::run(const std::string& sqlUtf8) {
    if (handle_ == SQL_NULL_HSTMT) return false;
    std::string sql =
        utf8ToGbk(rewriteBracketIdentifiers(sqlUtf8, bracketReplacementQuote(connection_)));
    if (sql.size() > static_cast<size_t>(std::numeric_limits<SQLINTEGER>::max())) return false;
    SQLRETURN rc = SQLExecDirect(handle_, reinterpret_cast<SQLCHAR*>(sql.data()),
                                 static_cast<SQLINTEGER>(sql.size()));
    return SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
}

std::string readWholeColumn(SQLHSTMT statement, int position, SQLSMALLINT cType, bool* failed) {
    // The first piece is small; a longer value is read on in one more piece when the driver
    // tells how much is left, else in pieces twice as large each time. Some drivers (SQLite's)
    // measure the whole rest at every piece, so small pieces would cost time that grows with
    // the square of the value's length. SQLite's also fills the whole piece it is given, and
    // nearly every field is short: a first piece of 8 KB cost a start as much as its largest
    // query.
    constexpr SQLLEN kFirstPiece = 512;
    constexpr SQLLEN kLargestPiece = SQLLEN{1} << 30;
    // Character pieces end in a NUL that is no part of the value.
    const SQLLEN terminator = cType == SQL_C_CHAR ? 1 : 0;
    std::string value;
    SQLLEN piece = kFirstPiece;
    for (;;) {
        const size_t start = value.size();
        value.resize(start + static_cast<size_t>(piece));
        SQLLEN indicator = 0;
        SQLRETURN rc = SQLGetData(statement, static_cast<SQLUSMALLINT>(position), cType,
                                  value.data() + start, piece, &indicator);
        const SQLLEN capacity = piece - terminator;
        if (!SQL_SUCCEEDED(rc) || indicator == SQL_NULL_DATA) {
            if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA && failed) *failed = true;
            value.resize(start);
            return value;
        }
        bool truncated =
            rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator > capacity);
        if (!truncated) {
            SQLLEN length = indicator == SQL_NO_TOTAL && cType == SQL_C_CHAR
                                ? static_cast<SQLLEN>(strnlen(value.data() + start, capacity))
                                : std::clamp<SQLLEN>(indicator, 0, capacity);
            value.resize(start + static_cast<size_t>(length));
            return value;
        }
        value.resize(start + static_cast<size_t>(capacity));
        const SQLLEN rest = indicator == SQL_NO_TOTAL ? 0 : indicator - capacity;
        piece = std::min(std::max(rest + terminator, 2 * piece), kLargestPiece);
    }
}

}  // namespace atrium
