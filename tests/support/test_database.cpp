/*
 * Sets up the shared test database: a SQLite file in a fresh temporary folder, opened with the
 * staged now() extension, plus helpers whose failures carry the SQL and the connection's last
 * error.
 */
#include "support/test_database.h"

#include <gtest/gtest.h>

#include "db/sqlite_connection.h"
#include "demo/demo_database.h"

namespace atrium::test {

std::filesystem::path nowExtensionPath() {
    return std::filesystem::path(ATRIUM_STAGE_DIR) / kNowExtensionFileName;
}

TestDatabase::TestDatabase() {
    EXPECT_TRUE(std::filesystem::exists(nowExtensionPath())) << nowExtensionPath();
    EXPECT_TRUE(connection.open(sqliteConnectionString(file(), nowExtensionPath())))
        << connection.lastError();
}

// An ASSERT here only returns from run(); the calling test goes on unless it checks
// HasFatalFailure().
void TestDatabase::run(const std::string& sql) {
    ASSERT_TRUE(connection.execute(sql)) << sql << "\n" << connection.lastError();
}

void createCompanySchema(DbConnection& db) {
    std::string error;
    ASSERT_TRUE(demo::createCompanySchema(db, error)) << error;
}

}  // namespace atrium::test
