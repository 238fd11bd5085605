#pragma once
// One ODBC statement handle, freed on every path, and reading a column of its current row whole.
// Statements are UTF-8 here and GBK at the driver. Used by DbConnection and by the components'
// statements on a borrowed connection.
#include <sql.h>

#include <string>

namespace atrium {

class OdbcStatement {
  public:
    // Allocates a handle on `connection`; without a connection, or when the driver refuses,
    // get() is SQL_NULL_HSTMT.
    explicit OdbcStatement(SQLHDBC connection);
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    SQLHSTMT get() const { return handle_; }
    // Hands the handle over to the caller, who frees it.
    SQLHSTMT release();

    // Sends the statement as GBK, its [bracketed] names in the driver's own identifier quotes
    // (identifier_quotes.h); true on success, also when it touched no row. False without a
    // handle.
    bool run(const std::string& sqlUtf8);

  private:
    SQLHDBC connection_ = SQL_NULL_HDBC;
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

// The whole value of column `position` of the statement's current row, read as `cType`
// (SQL_C_CHAR: the driver's text bytes, SQL_C_BINARY: raw bytes), so long texts and large binary
// values come complete, in a few pieces whatever their length (its time grows with the length).
// NULL or a failed read gives what was read so far (""); a failed read also sets `*failed`.
std::string readWholeColumn(SQLHSTMT statement, int position, SQLSMALLINT cType,
                            bool* failed = nullptr);

}  // namespace atrium
