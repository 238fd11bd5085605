#include "borrowed_connection.h"

#include <sqlext.h>

#include "db/odbc_statement.h"
#include "text/gbk.h"

namespace atrium::component {

std::optional<std::vector<std::string>> BorrowedConnection::firstRow(const std::string& sqlUtf8) {
    OdbcStatement statement(connection_);
    if (!statement.run(sqlUtf8)) return std::nullopt;
    SQLSMALLINT columns = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(statement.get(), &columns)) || columns <= 0)
        return std::nullopt;
    if (!SQL_SUCCEEDED(SQLFetch(statement.get()))) return std::nullopt;
    std::vector<std::string> fields;
    for (SQLSMALLINT position = 1; position <= columns; ++position)
        fields.push_back(gbkToUtf8(readWholeColumn(statement.get(), position, SQL_C_CHAR)));
    return fields;
}

bool BorrowedConnection::execute(const std::string& sqlUtf8) {
    OdbcStatement statement(connection_);
    return statement.run(sqlUtf8);
}

}  // namespace atrium::component
