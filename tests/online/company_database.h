#pragma once
// The company tables (the demo's schema, empty) in a fresh SQLite file through the SQLite3
// ODBC driver, on a connection that traces the statements the driver receives.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_database.h"

namespace atrium::test {

struct CompanyDatabase {
    TestDatabase db;
    std::filesystem::path trace = db.dir / "driver-trace.log";
    std::uintmax_t traceStart = 0;

    CompanyDatabase();
    DbConnection& connection() { return db.connection; }
    void run(const std::string& sql) { db.run(sql); }
    // Every row of a query, each field as text.
    std::vector<std::vector<std::string>> rows(const std::string& sql);
    // The first field of the first row ("" when there is none).
    std::string value(const std::string& sql);
    // Makes the database folder the installation folder, with the user file of `account`
    // logged in and an empty error log (the list filler and the error log read them).
    void logIn(const std::string& account);
    // Statements from now on are what statements() returns.
    void markTrace();
    std::vector<std::string> statements() const;
};

}  // namespace atrium::test
