/*
 * Implements CompanyDatabase. It opens the test database through a connection whose driver writes
 * each prepared statement to the trace file, creates the company schema, and then marks the trace
 * end, so setup statements stay out of statements(). rows and value read query results as text.
 * logIn prepares the installation files that the checked code reads. Call markTrace just before
 * the step under test, since statements() returns everything after the last mark.
 */
#include "company_database.h"

#include <gtest/gtest.h>

#include "company/error_log.h"
#include "config/installation_files.h"
#include "config/process_state.h"
#include "support/driver_trace.h"
#include "support/test_database.h"

namespace atrium::test {

CompanyDatabase::CompanyDatabase() {
    EXPECT_TRUE(db.connection.open(tracedConnectionString(db.file(), trace)))
        << db.connection.lastError();
    createCompanySchema(db.connection);
    markTrace();
}

void CompanyDatabase::logIn(const std::string& account) {
    using V = SealedValue;
    processState().installationDir = db.dir.path();
    ASSERT_TRUE(writeInstallationFile(
        db.dir.path(), userInfoSpec(),
        {V::text(""), V::text(""), V::text(account), V::text(""), V::text("")}));
    std::filesystem::create_directories(db.dir / "lib");
    // An existing error log is kept, so calling logIn again does not clear earlier entries.
    if (!std::filesystem::exists(errorLogPath(db.dir.path()))) {
        ASSERT_TRUE(createErrorLog(db.dir.path()));
    }
}

std::vector<std::vector<std::string>> CompanyDatabase::rows(const std::string& sql) {
    std::vector<std::vector<std::string>> result;
    ResultSet rs = db.connection.query(sql);
    // Runs from first() until next() returns false. Columns are 1-based.
    for (bool on = rs.first(); on; on = rs.next()) {
        std::vector<std::string> row;
        for (int column = 1; column <= rs.columnCount(); ++column)
            row.push_back(rs.readField(column));
        result.push_back(std::move(row));
    }
    rs.close();
    return result;
}

std::string CompanyDatabase::value(const std::string& sql) {
    const auto all = rows(sql);
    // Returns empty both when there are no rows and when the first row has no columns.
    return all.empty() || all.front().empty() ? std::string() : all.front().front();
}

void CompanyDatabase::markTrace() {
    traceStart = traceEnd(trace);
}

std::vector<std::string> CompanyDatabase::statements() const {
    return tracedStatements(trace, traceStart);
}

}  // namespace atrium::test
