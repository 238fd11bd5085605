#pragma once
// The indexes of the company database. Every condition and join of the shell's statements on a
// table that grows with the company (accounts, online rows, grants, hidden fields, modules,
// reports, reminders and their recipients, the documents the management tree counts, the
// workbench's flow buttons and arrows) has an index, so a lookup reads the rows it needs, not
// the table. The fixed indexes of the company tables are part of the schema (sql/schema_sql.cpp);
// the tables that the database itself names (each document form's table, each workbench's flow
// and arrow tables) get theirs from its rows. The statements never change for them.
//
// Each database takes the same indexes in its own form: MySQL/MariaDB cannot index a text column
// whole, so there a text column is indexed by a prefix of kTextPrefixLength characters; the
// column keeps its type, so the stored texts and their order stay as they are, and the server
// compares the whole value after the prefix has found the rows.
#include <string>
#include <vector>

namespace atrium {
class DbConnection;
}

namespace atrium::demo {

struct CompanyIndex {
    std::string name;
    std::string table;
    std::vector<std::string> columns;
};

enum class CompanyDatabase { Sqlite, PostgreSql, MySql, Other };

inline constexpr int kTextPrefixLength = 64;

// The fixed indexes of the company tables (the schema's part).
const std::vector<CompanyIndex>& companyTableIndexes();

// Which kind of database the open connection reaches (the driver's SQL_DBMS_NAME).
CompanyDatabase companyDatabaseOf(DbConnection& db);

// "name on table (column, column)", for what a command prints.
std::string describeIndex(const CompanyIndex& index);

// The indexes the database should have: the fixed ones whose tables exist, and one on the date
// column of each document form's table and on the id column of each workbench's flow and arrow
// table, when that table and column exist.
std::vector<CompanyIndex> wantedIndexes(DbConnection& db);

// The wanted indexes the database does not have (by name). False with `error` when the
// database's catalogue cannot be read or the database is of no known kind.
bool findMissingIndexes(DbConnection& db, std::vector<CompanyIndex>& missing, std::string& error);

// Creates the missing indexes; `added` receives each one created. Existing rows and indexes are
// left as they are, so running it again adds nothing. False with `error` at the first index the
// database refuses (those before it stay).
bool addMissingIndexes(DbConnection& db, std::vector<CompanyIndex>& added, std::string& error);

}  // namespace atrium::demo
