/*
 * Wraps one executed ODBC statement as a cursor. The constructor describes the columns and fetches
 * the first row, so a fresh set already stands on it. Every move then goes through fetch, which
 * clears the row cache, records driver failures and sets the position from the fetch result.
 * readField serves fields through rowCache_, so a column the driver hands out once can be read
 * again. The shared OdbcLink keeps the connection alive until close frees the statement and lets
 * go of it.
 */
#include "db/result_set.h"

#include <sqlext.h>

#include <utility>

#include "db/datetime.h"
#include "db/field_text.h"
#include "db/odbc_link.h"
#include "db/odbc_statement.h"
#include "text/ascii.h"
#include "text/gbk.h"

namespace atrium {
namespace {

// An empty vector means the statement has no result set, or its column count could not be read. A
// column whose description fails still takes its place, with an empty name and type 0, so
// positions keep matching the driver's.
std::vector<ColumnInfo> describeColumns(SQLHSTMT statement) {
    std::vector<ColumnInfo> columns;
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(statement, &count))) return columns;
    for (SQLUSMALLINT position = 1; position <= count; ++position) {
        std::vector<SQLCHAR> name(256);
        SQLSMALLINT nameLength = 0, sqlType = 0, decimalDigits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLRETURN rc =
            SQLDescribeCol(statement, position, name.data(), static_cast<SQLSMALLINT>(name.size()),
                           &nameLength, &sqlType, &size, &decimalDigits, &nullable);
        // nameLength counts the name without its NUL, so a value at or above the buffer size means
        // the name was cut off. The buffer then grows to nameLength + 1 and the column is
        // described again; for example, a 300-byte name gets a 301-byte buffer.
        if (SQL_SUCCEEDED(rc) && nameLength >= static_cast<SQLSMALLINT>(name.size())) {
            name.resize(nameLength + 1);
            rc = SQLDescribeCol(statement, position, name.data(),
                                static_cast<SQLSMALLINT>(name.size()), &nameLength, &sqlType, &size,
                                &decimalDigits, &nullable);
        }
        ColumnInfo column;
        if (SQL_SUCCEEDED(rc)) {
            // The driver gives GBK; names are kept as UTF-8 so that columnPosition compares them
            // with the caller's UTF-8 names.
            column.name = gbkToUtf8(reinterpret_cast<const char*>(name.data()));
            column.sqlType = sqlType;
            column.decimalDigits = decimalDigits;
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

}  // namespace

ResultSet::ResultSet(std::shared_ptr<detail::OdbcLink> link, SQLHSTMT statement, bool forwardOnly)
    : link_(std::move(link)),
      statement_(statement),
      columns_(describeColumns(statement)),
      forwardOnly_(forwardOnly),
      anyOrder_(link_ && link_->columnsInAnyOrder) {
    // A statement such as an UPDATE has no columns, so its handle is freed at once and the set
    // reads as empty.
    if (columns_.empty()) {
        close();  // the statement returned no result set
        return;
    }
    // hasRows_ remembers whether the first fetch found a row. isPastLast and isBeforeFirst are
    // both true without one, and previous() from past the end only tries last() when there was
    // one.
    hasRows_ = first();
}

ResultSet::~ResultSet() {
    close();
}

ResultSet::ResultSet(ResultSet&& other) noexcept
    : link_(std::move(other.link_)),
      statement_(std::exchange(other.statement_, SQLHSTMT{})),
      columns_(std::move(other.columns_)),
      hasRows_(std::exchange(other.hasRows_, false)),
      forwardOnly_(other.forwardOnly_),
      anyOrder_(other.anyOrder_),
      failed_(std::exchange(other.failed_, false)),
      rowsFetched_(other.rowsFetched_),
      position_(std::exchange(other.position_, Position::PastLast)),
      rowCache_(std::move(other.rowCache_)) {
    // The handle and link have already been taken over, so this only resets what is left and the
    // source reads as an empty, closed set.
    other.close();
}

ResultSet& ResultSet::operator=(ResultSet&& other) noexcept {
    if (this != &other) {
        // This set's own statement is freed, and its link let go, before the other's are taken;
        // the self-check keeps this from freeing the handle that would be kept.
        close();
        link_ = std::move(other.link_);
        statement_ = std::exchange(other.statement_, SQLHSTMT{});
        columns_ = std::move(other.columns_);
        hasRows_ = std::exchange(other.hasRows_, false);
        forwardOnly_ = other.forwardOnly_;
        anyOrder_ = other.anyOrder_;
        failed_ = std::exchange(other.failed_, false);
        rowsFetched_ = other.rowsFetched_;
        position_ = std::exchange(other.position_, Position::PastLast);
        rowCache_ = std::move(other.rowCache_);
        other.close();
    }
    return *this;
}

void ResultSet::close() {
    // The statement is freed before link_ is reset, because the link may be the connection's last
    // owner, and its destructor disconnects and frees the connection handle. A second call finds a
    // null handle and frees nothing.
    if (statement_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, statement_);
    statement_ = SQL_NULL_HSTMT;
    link_.reset();
    columns_.clear();
    rowCache_.clear();
    hasRows_ = false;
    position_ = Position::PastLast;
}

bool ResultSet::fetch(SQLSMALLINT orientation, Position whenNoRow) {
    // The cached fields belong to the row being left, so they go even when the fetch fails.
    rowCache_.clear();
    if (statement_ == SQL_NULL_HSTMT) return false;
    SQLRETURN rc = SQLFetchScroll(statement_, orientation, 0);
    // SQL_NO_DATA only means the cursor moved off an end, so it does not count as a failure. With
    // no row, the position becomes whenNoRow: PastLast after a forward move, BeforeFirst after a
    // backward one.
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) failed_ = true;
    position_ = SQL_SUCCEEDED(rc) ? Position::OnRow : whenNoRow;
    if (position_ == Position::OnRow) ++rowsFetched_;
    return position_ == Position::OnRow;
}

bool ResultSet::first() {
    // A forward-only set cannot go back. The constructor's call, with rowsFetched_ at 0, fetches
    // the first row with SQL_FETCH_NEXT. Later calls do not move, and are true only while exactly
    // one row has been fetched and the cursor stands on it. For example, after one next()
    // rowsFetched_ is 2 and first() is false.
    if (!forwardOnly_) return fetch(SQL_FETCH_FIRST, Position::PastLast);
    if (rowsFetched_ == 0 && statement_ != SQL_NULL_HSTMT)
        return fetch(SQL_FETCH_NEXT, Position::PastLast);
    return rowsFetched_ == 1 && isOnRow();
}

bool ResultSet::last() {
    if (forwardOnly_) return false;
    return fetch(SQL_FETCH_LAST, Position::BeforeFirst);
}

bool ResultSet::next() {
    if (position_ == Position::PastLast) return false;
    // Once previous() has walked off the front, the next row is the first one.
    if (position_ == Position::BeforeFirst) return first();
    return fetch(SQL_FETCH_NEXT, Position::PastLast);
}

bool ResultSet::previous() {
    if (forwardOnly_ || position_ == Position::BeforeFirst) return false;
    // From past the end, a scrollable set steps back onto the last row, but only if the result had
    // rows, so an empty or closed set stays where it is.
    if (position_ == Position::PastLast) {
        if (!hasRows_) return false;
        return last();
    }
    return fetch(SQL_FETCH_PRIOR, Position::BeforeFirst);
}

bool ResultSet::isPastLast() const {
    return !hasRows_ || position_ == Position::PastLast;
}

bool ResultSet::isBeforeFirst() const {
    return !hasRows_ || position_ == Position::BeforeFirst;
}

std::string ResultSet::columnName(int position) const {
    const ColumnInfo* info = column(position);
    return info ? info->name : std::string();
}

int ResultSet::columnPosition(const std::string& columnName) const {
    // When names repeat, the first match wins.
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (equalsIgnoringAsciiCase(columns_[i].name, columnName)) return static_cast<int>(i) + 1;
    }
    return 0;
}

const ColumnInfo* ResultSet::column(int position) const {
    if (position < 1 || position > columnCount()) return nullptr;
    return &columns_[position - 1];
}

std::string ResultSet::readField(const std::string& columnName) {
    int position = columnPosition(columnName);
    return position > 0 ? readField(position) : std::string();
}

std::string ResultSet::readField(int position) {
    // Reading needs a current row and an existing column.
    if (position_ != Position::OnRow || !column(position)) return {};
    if (rowCache_.empty()) rowCache_.resize(columns_.size());
    // Without anyOrder_ the driver hands out columns only in ascending order, so reading column 3
    // first reads and caches columns 1 and 2. Cached columns are skipped, so each column is taken
    // from the driver at most once per row; reading 3 and then 2 serves 2 from the cache.
    for (int p = anyOrder_ ? position : 1; p <= position; ++p)
        if (!rowCache_[p - 1]) rowCache_[p - 1] = readColumn(p);
    return *rowCache_[position - 1];
}

std::string ResultSet::readColumn(int position) {
    // The column's SQL type chooses how the value is fetched and formatted; Text falls through to
    // a plain character read.
    switch (fieldKindOfSqlType(columns_[position - 1].sqlType)) {
        case FieldKind::DateTime: {
            // Date-times are fetched as a timestamp struct, so their text comes from
            // dateTimeFieldText whatever format the driver itself uses.
            SQL_TIMESTAMP_STRUCT stamp{};
            SQLLEN indicator = 0;
            SQLRETURN rc = SQLGetData(statement_, static_cast<SQLUSMALLINT>(position),
                                      SQL_C_TYPE_TIMESTAMP, &stamp, sizeof stamp, &indicator);
            if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) failed_ = true;
            if (!SQL_SUCCEEDED(rc) || indicator == SQL_NULL_DATA) return {};
            return dateTimeFieldText(DateTime{stamp.year, stamp.month, stamp.day, stamp.hour,
                                              stamp.minute, stamp.second});
        }
        case FieldKind::Bytes:
            // Binary values skip GBK conversion and come back byte for byte.
            return readWholeColumn(statement_, position, SQL_C_BINARY, &failed_);
        case FieldKind::Exact:
            // Numbers are read as the driver's text, turned into UTF-8 and then rewritten into the
            // plain decimal form.
            return exactNumberText(
                gbkToUtf8(readWholeColumn(statement_, position, SQL_C_CHAR, &failed_)));
        case FieldKind::Float:
            return floatNumberText(
                gbkToUtf8(readWholeColumn(statement_, position, SQL_C_CHAR, &failed_)));
        case FieldKind::Text:
            break;
    }
    return gbkToUtf8(readWholeColumn(statement_, position, SQL_C_CHAR, &failed_));
}

}  // namespace atrium
