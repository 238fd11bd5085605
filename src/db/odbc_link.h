#pragma once
// The native handles of one connection, shared by the DbConnection and the result sets opened on
// it: the connection ends when the last of them lets go, so a result set never holds a statement
// of a connection that is already gone.
#include <sql.h>
#include <sqlext.h>

#include "db/row_ceiling.h"

namespace atrium::detail {

struct OdbcLink {
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC connection = SQL_NULL_HDBC;
    bool connected = false;
    RowCeiling rowCeiling = RowCeiling::None;
    // The driver hands out the columns of a row in any order (SQLGetData), not only ascending.
    bool columnsInAnyOrder = false;

    OdbcLink() = default;
    OdbcLink(const OdbcLink&) = delete;
    OdbcLink& operator=(const OdbcLink&) = delete;
    ~OdbcLink() {
        if (connected) SQLDisconnect(connection);
        if (connection != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, connection);
        if (environment != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, environment);
    }
};

}  // namespace atrium::detail
