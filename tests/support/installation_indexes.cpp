/*
 * Reads the company database's own index catalogue through the demo installation's sql command,
 * with one query per database kind, and gets tab-separated index and table names back.
 * installationIndexes keeps the names. dropInstallationIndexes drops each index and then expects
 * the catalogue to list none.
 */
#include "support/installation_indexes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace atrium::test {
namespace {

// "index\ttable" per line.
std::string indexesWithTables(const DemoInstallation& demo, IndexCatalogue catalogue) {
    switch (catalogue) {
        case IndexCatalogue::Sqlite:
            // SQLite gives a null sql to the indexes it makes for keys itself, so those rows are
            // left out.
            return demo.sql(
                "select name,tbl_name from sqlite_master where type='index' and sql is not null");
        case IndexCatalogue::PostgreSql:
            return demo.sql(
                "select indexname,tablename from pg_indexes where schemaname=current_schema() "
                "and indexname not like '%_pkey'");
        case IndexCatalogue::MariaDb:
            return demo.sql(
                "select distinct index_name,table_name from information_schema.statistics where "
                "table_schema=database() and index_name<>'PRIMARY'");
    }
    return {};
}

}  // namespace

std::set<std::string> installationIndexes(const DemoInstallation& demo, IndexCatalogue catalogue) {
    std::set<std::string> names;
    std::istringstream lines(indexesWithTables(demo, catalogue));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) names.insert(line.substr(0, line.find('\t')));
    return names;
}

void dropInstallationIndexes(const DemoInstallation& demo, IndexCatalogue catalogue) {
    std::istringstream lines(indexesWithTables(demo, catalogue));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        const size_t tab = line.find('\t');
        const std::string name = line.substr(0, tab), table = line.substr(tab + 1);
        // Only MariaDB's drop index names the table after on; the other kinds name the index
        // alone.
        demo.sql("drop index [" + name + "]" +
                 (catalogue == IndexCatalogue::MariaDb ? " on [" + table + "]" : ""));
    }
    EXPECT_EQ(installationIndexes(demo, catalogue), std::set<std::string>{});
}

}  // namespace atrium::test
