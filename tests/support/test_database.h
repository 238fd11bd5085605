#pragma once
// A fresh SQLite database file opened through the SQLite3 ODBC driver, with the now() extension.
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

}  // namespace atrium::test
