#pragma once
// A private ODBC driver configuration for one test process (ODBCSYSINI): the SQLite3 driver,
// optionally registered under other driver names too (so a test can stand in for a server
// driver), and optionally unixODBC's trace, which records every statement exactly as the
// driver receives it.
//
// unixODBC reads its trace settings once per process: only the first set-up of a test process
// traces (ctest runs every test case in a process of its own). It also records at most the
// first 128 bytes of a statement; longer statements are left out of statements().
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace atrium::test {

class OdbcSetup {
  public:
    // `sqliteAliases`: further driver names that load the SQLite3 driver.
    explicit OdbcSetup(const std::vector<std::string>& sqliteAliases = {}, bool trace = true);
    ~OdbcSetup();
    OdbcSetup(const OdbcSetup&) = delete;
    OdbcSetup& operator=(const OdbcSetup&) = delete;

    // The statements sent with SQLExecDirect since the set-up (or the last clear), converted
    // from GBK to UTF-8, in order.
    std::vector<std::string> statements() const;
    void clear();

  private:
    TempDir dir_;
    std::string previous_;
    bool hadPrevious_ = false;
};

}  // namespace atrium::test
