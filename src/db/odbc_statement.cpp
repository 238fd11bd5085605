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

std::string readWholeColumn(SQLHSTMT statement, int position, SQLSMALLINT cType) {
    std::string value;
    char buffer[8192];
    // Character pieces end in a NUL that is no part of the value.
    const SQLLEN pieceCapacity = cType == SQL_C_CHAR ? sizeof buffer - 1 : sizeof buffer;
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN rc = SQLGetData(statement, static_cast<SQLUSMALLINT>(position), cType, buffer,
                                  sizeof buffer, &indicator);
        if (!SQL_SUCCEEDED(rc) || indicator == SQL_NULL_DATA) return value;
        bool truncated =
            rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator > pieceCapacity);
        if (!truncated) {
            SQLLEN length = indicator == SQL_NO_TOTAL && cType == SQL_C_CHAR
                                ? static_cast<SQLLEN>(strnlen(buffer, pieceCapacity))
                                : std::clamp<SQLLEN>(indicator, 0, pieceCapacity);
            value.append(buffer, static_cast<size_t>(length));
            return value;
        }
        value.append(buffer, static_cast<size_t>(pieceCapacity));
    }
}

}  // namespace atrium
