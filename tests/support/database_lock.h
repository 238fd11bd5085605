#pragma once
// An exclusive lock on an SQLite file held by another process while the object lives: every
// statement on the file waits its bounded time and then fails with "database is locked".
#include <filesystem>

#include "support/run_process.h"
#include "support/temp_dir.h"

namespace atrium::test {

class LockInAnotherProcess {
  public:
    // Returns once the other process holds the lock (or gave up: held() is false then).
    explicit LockInAnotherProcess(const std::filesystem::path& database);
    bool held() const { return held_; }
    // Ends the other process, which releases the lock.
    void release() { holder_.kill(); }

  private:
    TempDir temp_;
    BackgroundProcess holder_;
    bool held_ = false;
};

}  // namespace atrium::test
