#pragma once
// How a connection stops reading a result once its reader has the rows it wants. Under a
// forward-only cursor the SQLite driver hands rows out as they are read. The PostgreSQL driver
// reads the whole result into the client unless it runs the statement through a server cursor
// in blocks (its declare/fetch mode); that mode is switched on for the one statement that asks
// for it, because with it a statement sent while a cursor is open makes the driver commit. The
// MySQL and MariaDB drivers are told the most rows the statement may return.
#include <sql.h>

#include <string_view>

namespace atrium {

enum class RowCeiling {
    None,          // the driver hands rows out as they are read, or nothing can be done
    CursorBlocks,  // psqlODBC: declare/fetch in blocks of the rows wanted
    MaxRows,       // MySQL / MariaDB: SQL_ATTR_MAX_ROWS
};

// The ceiling of a connection to a server that names itself `dbmsName` (SQL_DBMS_NAME) through
// the driver file `driverName` (SQL_DRIVER_NAME).
RowCeiling rowCeilingFor(std::string_view dbmsName, std::string_view driverName);
// The same, asked of an open connection.
RowCeiling rowCeilingOf(SQLHDBC connection);

// Whether a statement may be given SQL_ATTR_MAX_ROWS: the MariaDB driver adds its own LIMIT
// clause to the text, which must not have one already.
bool mayLimitRowsOf(std::string_view sql);

// The block size for `rowsWanted` rows: the rows wanted, at most 10,000 a block.
long long cursorBlockFor(long long rowsWanted);

// While it lives, statements executed on the psqlODBC connection read their results through a
// server cursor in blocks of `rowsWanted` rows (at most 10,000); the connection's own settings
// come back afterwards, so other statements and plug-ins on the connection read as before.
class CursorBlockScope {
  public:
    CursorBlockScope(SQLHDBC connection, long long rowsWanted);
    ~CursorBlockScope();
    CursorBlockScope(const CursorBlockScope&) = delete;
    CursorBlockScope& operator=(const CursorBlockScope&) = delete;

  private:
    SQLHDBC connection_;
    SQLINTEGER declareFetch_ = 0;
    SQLINTEGER fetch_ = 0;
    bool changed_ = false;
};

}  // namespace atrium
