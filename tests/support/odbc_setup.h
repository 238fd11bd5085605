#pragma once
// A private ODBC driver configuration for one test process (ODBCSYSINI): the SQLite3 driver,
// registered under further driver names too, so a test can stand in for a server driver. The
// statements a driver receives are traced with driver_trace.h.
//
// unixODBC reads the driver configuration once, at the process's first ODBC call, and keeps it:
// a test program that needs the private one sets it up for all its tests, before the first
// (odbcSetupOfTheProgram).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace atrium::test {

class OdbcSetup {
  public:
    // `sqliteAliases`: further driver names that load the SQLite3 driver.
    explicit OdbcSetup(const std::vector<std::string>& sqliteAliases = {});
    ~OdbcSetup();
    OdbcSetup(const OdbcSetup&) = delete;
    OdbcSetup& operator=(const OdbcSetup&) = delete;

  private:
    TempDir dir_;
    std::string previous_;
    bool hadPrevious_ = false;
};

// A global test environment that holds an OdbcSetup from before the program's first test to
// after its last; for ::testing::AddGlobalTestEnvironment.
::testing::Environment* odbcSetupOfTheProgram(std::vector<std::string> sqliteAliases);

}  // namespace atrium::test
