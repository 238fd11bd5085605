#pragma once
// A fresh SQLite database file opened through the SQLite3 ODBC driver, with the now() extension,
// and the company tables of the demo's schema for tests that read or write them.
#include <filesystem>
#include <string>

#include "db/db_connection.h"
#include "support/temp_dir.h"

namespace atrium::test {

std::filesystem::path nowExtensionPath();

struct TestDatabase {
    TempDir dir;
    DbConnection connection;

    TestDatabase();
    std::filesystem::path file() const { return dir / "company.db"; }
    // Runs statements that must succeed (fixture set-up).
    void run(const std::string& sql);
};

// Creates every company table, empty, on `db` from the demo's schema; a test then inserts only
// the rows it needs.
void createCompanySchema(DbConnection& db);

}  // namespace atrium::test
