#pragma once
// ResultSet: a scrollable cursor over the rows of one query. A fresh result set stands on its
// first row (or past the end when there is none), so the first row can be read at once; the
// caller walks it with first/next/previous and ends the walk on isPastLast/isBeforeFirst.
//
// readField always gives UTF-8 text:
//   NULL                        ""
//   text                        the text as stored (GBK from the driver)
//   binary                      the bytes as they are
//   whole number                decimal digits, "-" ahead when negative
//   other number                its plain decimal text ("12.5", never "12.500000" or "1e+20")
//   date, date-time             "2024年3月5日", with "07:08:09" directly after it unless midnight
// With no current row (empty result, rejected query, before the first or past the last row) and
// for an unknown column it gives "".
#include <sql.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace atrium {

namespace detail {
struct OdbcLink;
}

struct ColumnInfo {
    std::string name;       // UTF-8
    int sqlType = 0;        // ODBC SQL type as the driver describes it (SQL_INTEGER, ...)
    int decimalDigits = 0;  // scale of exact numbers, fraction digits of date-times
};

class ResultSet {
  public:
    // A result set without rows, as a rejected query gives.
    ResultSet() = default;
    ~ResultSet();
    ResultSet(ResultSet&& other) noexcept;
    ResultSet& operator=(ResultSet&& other) noexcept;
    ResultSet(const ResultSet&) = delete;
    ResultSet& operator=(const ResultSet&) = delete;

    // Cursor moves; each returns true when the cursor then stands on a row.
    bool first();
    bool next();
    bool previous();
    bool last();

    // True behind the last row; at once for an empty result, a rejected query or a closed set.
    bool isPastLast() const;
    // True ahead of the first row; also at once for an empty result, rejected query, closed set.
    bool isBeforeFirst() const;
    bool isOnRow() const { return position_ == Position::OnRow; }
    // True once a move or a field read failed in the driver (the connection lost, the database
    // locked or damaged mid-read): the rows read are then no answer, not even "no row".
    bool failed() const { return failed_; }

    // The field of the current row by column name (letter case ignored) or 1-based position.
    std::string readField(const std::string& columnName);
    std::string readField(int position);

    // Releases the statement; afterwards the set has no rows and no columns.
    void close();

    int columnCount() const { return static_cast<int>(columns_.size()); }
    // Name of a 1-based column, "" when there is none.
    std::string columnName(int position) const;
    // 1-based position of the first column with that name (letter case ignored), 0 when none.
    int columnPosition(const std::string& columnName) const;
    // The column's description; nullptr when there is no such column.
    const ColumnInfo* column(int position) const;

  private:
    friend class DbConnection;
    // Takes over a statement that has just been executed successfully. A forward-only set
    // moves only forward: first() is true only while it stands on its first row, previous()
    // and last() are false and leave the position.
    ResultSet(std::shared_ptr<detail::OdbcLink> link, SQLHSTMT statement, bool forwardOnly = false);

    enum class Position { BeforeFirst, OnRow, PastLast };

    bool fetch(SQLSMALLINT orientation, Position whenNoRow);
    std::string readColumn(int position);

    std::shared_ptr<detail::OdbcLink> link_;  // keeps the connection alive while open
    SQLHSTMT statement_ = SQL_NULL_HSTMT;
    std::vector<ColumnInfo> columns_;
    bool hasRows_ = false;
    bool forwardOnly_ = false;
    bool anyOrder_ = false;  // the driver reads columns in any order
    bool failed_ = false;
    long long rowsFetched_ = 0;  // rows fetched so far (forward-only sets)
    Position position_ = Position::PastLast;
    // Fields of the current row read so far, by position: drivers hand each column out once,
    // some only in ascending order (then every column before the one asked for is read too).
    std::vector<std::optional<std::string>> rowCache_;
};

}  // namespace atrium
