/*
 * Builds each row operation's SQL from the caller's pieces and runs it on the connection. Reads go
 * through firstField, which opens a result set, moves to the first row, reads one field and closes
 * the set before returning. Writes go through runWrite, which hands a rejected statement to the
 * failure handler as a storage failure. Counts are read from column 1 of a count query, and
 * serverNow parses the database server's clock rather than the local one.
 */
#include "company/row_ops.h"

#include "config/failure.h"
#include "db/db_connection.h"
#include "db/sql_text.h"
#include "text/number.h"

namespace atrium {
namespace {

// The first row's field of a query; the result set is closed before returning.
template <typename Column>
std::string firstField(DbConnection& db, const std::string& sql, Column column) {
    ResultSet rs = db.query(sql);
    rs.first();
    // The column is a name for readValue and readValueByKey, and a 1-based position for the count
    // queries and "select now()".
    std::string value = rs.readField(column);
    rs.close();
    return value;
}

bool runWrite(DbConnection& db, const std::string& sql, const std::string& logMessage) {
    if (db.execute(sql)) return true;
    // The handler appends logMessage to the error log, then shows the failure dialog.
    reportFailure({Failure::Kind::Storage, logMessage, 2, true, sql});
    // Reached only when the handler did not ask to end the program, because a request to end
    // unwinds out of reportFailure.
    return false;
}

}  // namespace

std::string readValue(DbConnection& db, const std::string& table, const std::string& column,
                      const std::string& condition) {
    return firstField(db, "select * from " + table + " where " + condition + ";", column);
}

std::string readValueByKey(DbConnection& db, const std::string& table, const std::string& column,
                           const std::string& keyColumn, const std::string& keyValue) {
    // Only the key value is quoted; keyColumn is written between the brackets as given.
    return firstField(
        db, "select * from " + table + " where [" + keyColumn + "]='" + sqlQuote(keyValue) + "';",
        column);
}

std::string countRows(DbConnection& db, const std::string& table,
                      const std::optional<std::string>& condition) {
    std::string sql = "select count([ID]) from " + table;
    // Without a condition the whole table is counted.
    if (condition) sql += " where " + *condition + ";";
    return firstField(db, sql, 1);
}

bool rowExists(DbConnection& db, const std::string& table, const std::string& condition) {
    // The count is compared as a number, not as text.
    return readNumber(firstField(
               db, "select count([ID]) from " + table + " where " + condition + ";", 1)) > 0;
}

bool insertRow(DbConnection& db, const std::string& table, const std::string& valuesClause) {
    return runWrite(db, "insert into " + table + " " + valuesClause + ";",
                    "对数据表" + table + "保存数据记录时操作错误！保存数据");
}

bool updateRows(DbConnection& db, const std::string& table, const std::string& setList,
                const std::string& condition) {
    return runWrite(db, "update " + table + " set " + setList + " where " + condition + ";",
                    "对数据表" + table + "改记录时操作错误！改数据记录");
}

DateTime serverNow(DbConnection& db) {
    return parseDateTime(firstField(db, "select now()", 1));
}

}  // namespace atrium
