/*
 * Runs account statements on the shell's ODBC connection, one statement per call. firstRow runs
 * the query, counts its columns, fetches once and reads every column as text, converting it from
 * GBK to UTF-8. A query without columns, or one that fetches no row, gives an empty result rather
 * than a failure.
 */
#include "borrowed_connection.h"

#include <sqlext.h>

#include "db/odbc_statement.h"
#include "text/gbk.h"

namespace atrium::component {

FirstRow BorrowedConnection::firstRow(const std::string& sqlUtf8) {
    const FirstRow failed{std::nullopt, true};
    OdbcStatement statement(connection_);
    if (!statement.run(sqlUtf8)) return failed;
    SQLSMALLINT columns = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(statement.get(), &columns))) return failed;
    // A statement with no result columns, such as an update, has no row, and this is not a
    // failure.
    if (columns <= 0) return {};
    const SQLRETURN fetched = SQLFetch(statement.get());
    if (fetched == SQL_NO_DATA) return {};
    if (!SQL_SUCCEEDED(fetched)) return failed;
    std::vector<std::string> fields;
    for (SQLSMALLINT position = 1; position <= columns; ++position)
        fields.push_back(gbkToUtf8(readWholeColumn(statement.get(), position, SQL_C_CHAR)));
    return {std::move(fields), false};
}

bool BorrowedConnection::execute(const std::string& sqlUtf8) {
    OdbcStatement statement(connection_);
    return statement.run(sqlUtf8);
}

}  // namespace atrium::component
