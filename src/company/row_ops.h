#pragma once
// One-statement row operations on a connection, each in its fixed statement form. Reads
// never report failures: a rejected query or no row reads as the empty text. A failed write is
// handed to the failure handler as a storage failure (the shell appends it to the error log and
// shows the failure dialog with its statement) and returns false once that is done.
//
// Table names, column names, conditions, SET lists and value clauses are SQL written by the
// caller; text values inside them go through sqlQuote (sql_text.h). readValueByKey quotes its
// key value itself.
#include <optional>
#include <string>

#include "db/datetime.h"

namespace atrium {

class DbConnection;

// "select * from " table " where " condition ";" — the column of the first row.
std::string readValue(DbConnection& db, const std::string& table, const std::string& column,
                      const std::string& condition);
// "select * from " table " where [" keyColumn "]='" keyValue "';" — the column of the first row.
std::string readValueByKey(DbConnection& db, const std::string& table, const std::string& column,
                           const std::string& keyColumn, const std::string& keyValue);
// "select count([ID]) from " table [" where " condition ";"] — the count as decimal text.
std::string countRows(DbConnection& db, const std::string& table,
                      const std::optional<std::string>& condition = std::nullopt);
// True when "select count([ID]) from " table " where " condition ";" counts above zero.
bool rowExists(DbConnection& db, const std::string& table, const std::string& condition);
// "insert into " table " " valuesClause ";"
bool insertRow(DbConnection& db, const std::string& table, const std::string& valuesClause);
// "update " table " set " setList " where " condition ";"
bool updateRows(DbConnection& db, const std::string& table, const std::string& setList,
                const std::string& condition);
// "select now()" read as a date-time (1 January 100 when the server gives nothing readable).
DateTime serverNow(DbConnection& db);

// The message of the failure dialog after a failed write.
inline constexpr char kStorageFailureMessage[] =
    "系统在执行存储中遇到了一个问题导致无法继续，请联系相关技术人员。";

}  // namespace atrium
