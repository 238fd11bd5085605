/*
 * Replays SQL statements over one ODBC connection and times them. The constructor allocates an
 * environment, asks for ODBC 3 behaviour, allocates a connection and connects without prompting.
 * Each handle is stored as soon as it exists, so the destructor frees exactly what was made. run
 * executes each statement on a fresh statement handle and reads every field of every row as text,
 * and firstField reads a single value the same way.
 */
#include "replay.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <chrono>

namespace bench {

Replayer::Replayer(const std::string& connectionString) {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return;
    environment_ = env;
    // The ODBC version has to be set on the environment before a connection handle is allocated
    // from it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) return;
    connection_ = dbc;
    // A copy, because the call takes a non-const character pointer.
    std::string text = connectionString;
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    connected_ = SQL_SUCCEEDED(SQLDriverConnect(
        dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
        static_cast<SQLSMALLINT>(text.size()), out, sizeof out, &outLength, SQL_DRIVER_NOPROMPT));
}

Replayer::~Replayer() {
    if (connected_) SQLDisconnect(static_cast<SQLHDBC>(connection_));
    if (connection_) SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(connection_));
    if (environment_) SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(environment_));
}

double Replayer::run(const std::vector<std::string>& statements) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& sql : statements) {
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        // A statement whose handle cannot be allocated is skipped, but the time spent still
        // counts.
        if (!SQL_SUCCEEDED(
                SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(connection_), &stmt)))
            continue;
        std::string text = sql;
        if (SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()),
                                        static_cast<SQLINTEGER>(text.size())))) {
            SQLSMALLINT columns = 0;
            SQLNumResultCols(stmt, &columns);
            char field[4096];
            SQLLEN length = 0;
            // Statements without result columns, such as updates, fetch nothing.
            while (columns > 0 && SQL_SUCCEEDED(SQLFetch(stmt)))
                for (SQLUSMALLINT c = 1; c <= columns; ++c)
                    while (SQLGetData(stmt, c, SQL_C_CHAR, field, sizeof field, &length) ==
                           SQL_SUCCESS_WITH_INFO) {
                    }
        }
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    }
    // Seconds of wall time, including handle allocation and freeing.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Replayer::firstField(const std::string& sql) {
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!connected_ ||
        !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(connection_), &stmt)))
        return {};
    std::string text = sql, value;
    char field[1024];
    SQLLEN length = 0;
    if (SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()),
                                    static_cast<SQLINTEGER>(text.size()))) &&
        SQL_SUCCEEDED(SQLFetch(stmt)) &&
        SQL_SUCCEEDED(SQLGetData(stmt, 1, SQL_C_CHAR, field, sizeof field, &length)) && length > 0)
        value.assign(field, static_cast<size_t>(std::min<SQLLEN>(length, sizeof field - 1)));
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return value;
}

}  // namespace bench
