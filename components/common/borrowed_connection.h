#pragma once
// Statements on the shell's ODBC connection, borrowed for the duration of a call: statement
// handles are allocated and freed here, the connection itself is never closed. Texts are UTF-8
// here and GBK at the driver, as everywhere in the system.
#include <sql.h>

#include "accounts.h"

namespace atrium::component {

class BorrowedConnection : public SqlRunner {
  public:
    explicit BorrowedConnection(SQLHDBC connection) : connection_(connection) {}
    bool isOpen() const { return connection_ != SQL_NULL_HDBC; }

    // Every column of the first row as text (NULL as ""); no row for an empty result, and no row
    // marked failed when the driver refused the query or its first fetch.
    FirstRow firstRow(const std::string& sqlUtf8) override;
    bool execute(const std::string& sqlUtf8) override;

  private:
    SQLHDBC connection_;
};

}  // namespace atrium::component
