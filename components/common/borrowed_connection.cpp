#include "borrowed_connection.h"

#include <sqlext.h>

#include <limits>

#include "text/gbk.h"

namespace atrium::component {
namespace {

class Statement {
  public:
    explicit Statement(SQLHDBC connection) {
        if (connection == SQL_NULL_HDBC ||
            !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle_)))
            handle_ = SQL_NULL_HSTMT;
    }
    ~Statement() {
        if (handle_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, handle_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool run(const std::string& sqlUtf8) {
        if (handle_ == SQL_NULL_HSTMT) return false;
        std::string sql = utf8ToGbk(sqlUtf8);
        if (sql.size() > static_cast<size_t>(std::numeric_limits<SQLINTEGER>::max())) return false;
        SQLRETURN rc = SQLExecDirect(handle_, reinterpret_cast<SQLCHAR*>(sql.data()),
                                     static_cast<SQLINTEGER>(sql.size()));
        return SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
    }

    // The whole text of a column of the current row, read in pieces.
    std::string column(SQLUSMALLINT position) {
        std::string text;
        char buffer[512];
        for (;;) {
            SQLLEN length = 0;
            SQLRETURN rc =
                SQLGetData(handle_, position, SQL_C_CHAR, buffer, sizeof buffer, &length);
            if (rc == SQL_NO_DATA || !SQL_SUCCEEDED(rc) || length == SQL_NULL_DATA) break;
            const size_t piece = (length == SQL_NO_TOTAL || length >= SQLLEN(sizeof buffer))
                                     ? sizeof buffer - 1
                                     : size_t(length);
            text.append(buffer, piece);
            if (rc == SQL_SUCCESS) break;
        }
        return gbkToUtf8(text);
    }

    SQLHSTMT get() const { return handle_; }

  private:
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

}  // namespace

std::optional<std::vector<std::string>> BorrowedConnection::firstRow(const std::string& sqlUtf8) {
    Statement statement(connection_);
    if (!statement.run(sqlUtf8)) return std::nullopt;
    SQLSMALLINT columns = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(statement.get(), &columns)) || columns <= 0)
        return std::nullopt;
    if (!SQL_SUCCEEDED(SQLFetch(statement.get()))) return std::nullopt;
    std::vector<std::string> fields;
    for (SQLSMALLINT position = 1; position <= columns; ++position)
        fields.push_back(statement.column(static_cast<SQLUSMALLINT>(position)));
    return fields;
}

bool BorrowedConnection::execute(const std::string& sqlUtf8) {
    Statement statement(connection_);
    return statement.run(sqlUtf8);
}

}  // namespace atrium::component
