/*
 * Works out which indexes a company database should have and creates the ones it lacks.
 * companyDatabaseOf tells the server kind from the driver's product name, and that kind picks the
 * catalogue queries. wantedIndexes joins the fixed list with indexes derived from the rows of
 * setup_biaodan and system_button_work. It keeps only those whose table has every column, as a
 * Catalogue cache reads it, and the first index of each name. findMissingIndexes compares those
 * names with the names already in the catalogue, and addMissingIndexes creates the missing ones in
 * order, stopping at the first refusal.
 */
#include "demo/company_indexes.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

#include "db/db_connection.h"
#include "db/sql_text.h"
#include "text/ascii.h"

namespace atrium::demo {
namespace {

// Column name -> its type in lower case, of one table; empty when the table does not exist.
using TableColumns = std::map<std::string, std::string>;

// The table name becomes a quoted string literal through sqlQuote; the default branch serves
// MySQL/MariaDB and any other kind.
std::string columnsQuery(CompanyDatabase kind, const std::string& table) {
    const std::string name = "'" + sqlQuote(table) + "'";
    switch (kind) {
        case CompanyDatabase::Sqlite:
            return "select name,type from pragma_table_info(" + name + ")";
        case CompanyDatabase::PostgreSql:
            return "select column_name,data_type from information_schema.columns where "
                   "table_schema=current_schema() and table_name=" +
                   name;
        default:
            return "select column_name,data_type from information_schema.columns where "
                   "table_schema=database() and table_name=" +
                   name;
    }
}

// The columns of the tables asked for, each table read from the catalogue once.
class Catalogue {
  public:
    Catalogue(DbConnection& db, CompanyDatabase kind) : db_(db), kind_(kind) {}

    // A table that does not exist is cached as an empty map too, so it is queried once and every
    // index on it fails hasColumns; references into a std::map stay valid as more tables are
    // added.
    const TableColumns& columnsOf(const std::string& table) {
        auto known = tables_.find(table);
        if (known != tables_.end()) return known->second;
        TableColumns& columns = tables_[table];
        ResultSet rs = db_.query(columnsQuery(kind_, table));
        // The type is lower-cased so that a catalogue answer such as "TEXT" matches
        // isWholeTextType's "text".
        for (rs.first(); !rs.isPastLast(); rs.next())
            columns[rs.readField(1)] = asciiLower(rs.readField(2));
        rs.close();
        return columns;
    }

    bool hasColumns(const CompanyIndex& index) {
        const TableColumns& columns = columnsOf(index.table);
        for (const std::string& column : index.columns)
            if (!columns.count(column)) return false;
        return true;
    }

  private:
    DbConnection& db_;
    CompanyDatabase kind_;
    std::map<std::string, TableColumns> tables_;
};

// A table name as the database's rows give it may stand in a statement: letters, digits, "_"
// and characters beyond ASCII.
bool isPlainName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        // Compared as unsigned so that the bytes of multi-byte characters count as 0x80 and above
        // rather than as negative values.
        const auto u = static_cast<unsigned char>(c);
        const bool ok = u >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                        (c >= 'A' && c <= 'Z') || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool isAsciiName(const std::string& name) {
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::string hexHash(const std::string& text, int digits) {
    // 64-bit FNV-1a: the offset basis, then for each byte an xor followed by a multiply by the FNV
    // prime.
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    // Keeps the last `digits` of the 16 hex digits, so 8 gives the low 32 bits; `digits` must lie
    // within 0..16.
    return std::string(buffer + 16 - digits);
}

// table_tag while that is a short ASCII name (every server takes it whole), else a name made
// from a hash of table and column.
std::string derivedIndexName(const std::string& table, const std::string& column,
                             const std::string& tag) {
    // "orders" with tag "id" gives "orders_id"; a table name that is not ASCII or is too long
    // gives "ix_", 16 hex digits, "_" and the tag. The column only enters the hashed form, so two
    // indexes on one plain table need different tags.
    if (isAsciiName(table) && table.size() + tag.size() < 48) return table + "_" + tag;
    return "ix_" + hexHash(table + '\x1f' + column, 16) + "_" + tag;
}

// PostgreSQL folds a name written without quotes to lower case, as the shell's statements
// write these tables.
std::string tableAsQueried(CompanyDatabase kind, const std::string& table) {
    return kind == CompanyDatabase::PostgreSql ? asciiLower(table) : table;
}

// The tables the database's own rows name: each document form's table with its date column,
// each workbench's flow table and arrow table with their id columns.
std::vector<CompanyIndex> namedTableIndexes(DbConnection& db, CompanyDatabase kind) {
    std::vector<CompanyIndex> indexes;
    // Column 1 is the form's table and column 2 its date column; rows with a table name that is
    // not plain, or with no date column, are skipped.
    ResultSet forms = db.query("select [库],[日期字段] from setup_biaodan");
    for (forms.first(); !forms.isPastLast(); forms.next()) {
        const std::string table = tableAsQueried(kind, forms.readField(1));
        const std::string column = forms.readField(2);
        if (!isPlainName(table) || column.empty()) continue;
        indexes.push_back(
            {derivedIndexName(table, column, "day_" + hexHash(column, 8)), table, {column}});
    }
    forms.close();
    ResultSet workbenches = db.query("select [流程数据表],[箭头表] from system_button_work");
    for (workbenches.first(); !workbenches.isPastLast(); workbenches.next()) {
        const std::string flows = tableAsQueried(kind, workbenches.readField(1));
        const std::string arrows = tableAsQueried(kind, workbenches.readField(2));
        if (isPlainName(flows)) {
            // Each flow table gets an id index and a page index led by 流程子夹; workbenches that
            // share a table produce the same names, and wantedIndexes keeps only one of each.
            indexes.push_back({derivedIndexName(flows, "流程身份证", "id"), flows, {"流程身份证"}});
            indexes.push_back(
                {derivedIndexName(flows, "流程子夹", "page"), flows, {"流程子夹", "流程身份证"}});
        }
        if (isPlainName(arrows)) {
            indexes.push_back(
                {derivedIndexName(arrows, "箭头身份证", "id"), arrows, {"箭头身份证"}});
            indexes.push_back(
                {derivedIndexName(arrows, "流程子夹", "page"), arrows, {"流程子夹", "箭头身份证"}});
        }
    }
    workbenches.close();
    return indexes;
}

std::string existingIndexesQuery(CompanyDatabase kind) {
    switch (kind) {
        case CompanyDatabase::Sqlite:
            return "select name from sqlite_master where type='index'";
        case CompanyDatabase::PostgreSql:
            return "select indexname from pg_indexes where schemaname=current_schema()";
        default:
            // information_schema.statistics has one row per column of an index, hence distinct.
            return "select distinct index_name from information_schema.statistics where "
                   "table_schema=database()";
    }
}

// MySQL/MariaDB cannot index these types whole, so createIndexSql gives them a prefix length.
bool isWholeTextType(const std::string& type) {
    static const std::set<std::string> kTypes = {"text", "tinytext", "mediumtext", "longtext",
                                                 "blob", "tinyblob", "mediumblob", "longblob"};
    return kTypes.count(type) > 0;
}

std::string createIndexSql(const CompanyIndex& index, CompanyDatabase kind,
                           const TableColumns& columns) {
    std::string list;
    for (const std::string& column : index.columns) {
        if (!list.empty()) list += ",";
        list += "[" + column + "]";
        auto type = columns.find(column);
        // Only on MySQL/MariaDB and only for a column whose type is known and whole text: a "text"
        // column there becomes "[col](64)"; other servers get the bare column.
        if (kind == CompanyDatabase::MySql && type != columns.end() &&
            isWholeTextType(type->second))
            list += "(" + std::to_string(kTextPrefixLength) + ")";
    }
    return "create index [" + index.name + "] on [" + index.table + "] (" + list + ")";
}

}  // namespace

CompanyDatabase companyDatabaseOf(DbConnection& db) {
    SQLCHAR name[128] = {};
    SQLSMALLINT length = 0;
    // A closed connection or a failed SQLGetInfo counts as Other, which findMissingIndexes
    // refuses.
    if (!db.isOpen() ||
        !SQL_SUCCEEDED(SQLGetInfo(db.nativeHandle(), SQL_DBMS_NAME, name, sizeof name, &length)))
        return CompanyDatabase::Other;
    const std::string product = asciiLower(reinterpret_cast<const char*>(name));
    // rfind(x, 0) == 0 tests for a prefix; lower-casing makes the test ignore case.
    if (product.rfind("sqlite", 0) == 0) return CompanyDatabase::Sqlite;
    if (product.rfind("postgresql", 0) == 0) return CompanyDatabase::PostgreSql;
    if (product.rfind("mysql", 0) == 0 || product.rfind("mariadb", 0) == 0)
        return CompanyDatabase::MySql;
    return CompanyDatabase::Other;
}

std::string describeIndex(const CompanyIndex& index) {
    std::string text = index.name + " on " + index.table + " (";
    // For example "ix on t (a, b)".
    for (size_t i = 0; i < index.columns.size(); ++i) text += (i ? ", " : "") + index.columns[i];
    return text + ")";
}

std::vector<CompanyIndex> wantedIndexes(DbConnection& db) {
    const CompanyDatabase kind = companyDatabaseOf(db);
    Catalogue catalogue(db, kind);
    std::vector<CompanyIndex> wanted;
    std::set<std::string> names;
    // The name is checked before the columns, so a duplicate needs no catalogue lookup. The fixed
    // indexes go in first, so a derived index never displaces a fixed one of the same name.
    auto want = [&](const CompanyIndex& index) {
        if (names.count(index.name) || !catalogue.hasColumns(index)) return;
        names.insert(index.name);
        wanted.push_back(index);
    };
    for (const CompanyIndex& index : companyTableIndexes()) want(index);
    for (const CompanyIndex& index : namedTableIndexes(db, kind)) want(index);
    return wanted;
}

bool findMissingIndexes(DbConnection& db, std::vector<CompanyIndex>& missing, std::string& error) {
    // Both outputs are emptied first, so after a failure `missing` is empty.
    missing.clear();
    error.clear();
    const CompanyDatabase kind = companyDatabaseOf(db);
    if (kind == CompanyDatabase::Other) {
        error = "the database is neither SQLite, PostgreSQL nor MySQL/MariaDB";
        return false;
    }
    std::set<std::string> existing;
    ResultSet rs = db.query(existingIndexesQuery(kind));
    // A failed catalogue query is detected through lastError, not through the result set.
    if (!db.lastError().empty()) {
        error = "cannot read the indexes of the database: " + db.lastError();
        return false;
    }
    for (rs.first(); !rs.isPastLast(); rs.next()) existing.insert(rs.readField(1));
    rs.close();
    for (CompanyIndex& index : wantedIndexes(db))
        if (!existing.count(index.name)) missing.push_back(std::move(index));
    return true;
}

bool addMissingIndexes(DbConnection& db, std::vector<CompanyIndex>& added, std::string& error) {
    added.clear();
    std::vector<CompanyIndex> missing;
    if (!findMissingIndexes(db, missing, error)) return false;
    const CompanyDatabase kind = companyDatabaseOf(db);
    // A fresh catalogue reads the column types again, because createIndexSql needs them for MySQL
    // prefixes.
    Catalogue catalogue(db, kind);
    for (const CompanyIndex& index : missing) {
        // Indexes created before a refusal stay in the database and in `added`.
        if (!db.execute(createIndexSql(index, kind, catalogue.columnsOf(index.table)))) {
            error = "cannot create the index " + describeIndex(index) + ": " + db.lastError();
            return false;
        }
        added.push_back(index);
    }
    return true;
}

}  // namespace atrium::demo
