#pragma once
// Reading through the shell's ODBC connection, which this plug-in borrows for one call: each
// statement is allocated and freed here; the connection itself is never closed. Texts are UTF-8
// here and GBK at the driver (ANSI API).
#include <sql.h>

#include <optional>
#include <string>
#include <vector>

namespace recordbrowser {

struct Rows {
    bool ok = false;  // false when the driver rejected the statement
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;  // every field as text, NULL as ""
    bool truncated = false;                      // more rows than were read
};

class OdbcReader {
  public:
    explicit OdbcReader(SQLHDBC connection) : connection_(connection) {}

    // The rows of a query, at most `maxRows` of them.
    Rows query(const std::string& sqlUtf8, std::size_t maxRows) const;

    // The first row of a query as column name -> text pairs; nothing for no row or an error.
    std::optional<std::vector<std::pair<std::string, std::string>>> firstRow(
        const std::string& sqlUtf8) const;

    // The catalog's spelling of a table or view named `name` (letter case of ASCII ignored);
    // nothing when the database has no such table. Only a name found here may stand in a
    // statement.
    std::optional<std::string> existingTable(const std::string& name) const;

  private:
    SQLHDBC connection_;
};

// A table name in brackets; nothing when the name cannot be bracketed (it holds a "]").
std::optional<std::string> bracketed(const std::string& table);

// A text value between single quotes, every ' doubled.
std::string quoted(const std::string& value);

}  // namespace recordbrowser
