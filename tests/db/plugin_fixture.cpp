// A plug-in as a third party writes it: it gets the connection handle as text and runs its own
// statement on the shell's connection.
#include <sql.h>
#include <sqlext.h>

#include "atrium_sdk.h"

// 1 when the statement ran, 0 when the handle names no connection, -1 when the statement failed.
extern "C" __attribute__((visibility("default"))) int test_plugin_execute(const char* handleText,
                                                                          const char* sqlGbk) {
    SQLHDBC connection = static_cast<SQLHDBC>(atrium_odbc_connection(handleText));
    if (connection == nullptr) return 0;
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement))) return -1;
    SQLRETURN rc =
        SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sqlGbk)), SQL_NTS);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return SQL_SUCCEEDED(rc) ? 1 : -1;
}
