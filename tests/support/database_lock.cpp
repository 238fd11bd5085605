/*
 * Starts the lock holder and waits until it reports the lock or exits.
 */
#include "support/database_lock.h"

namespace atrium::test {

LockInAnotherProcess::LockInAnotherProcess(const std::filesystem::path& database)
    : holder_(HOLD_DATABASE_LOCK_PROGRAM, {database.string(), (temp_.path() / "held").string()}) {
    const std::filesystem::path ready = temp_.path() / "held";
    eventually([&] { return std::filesystem::exists(ready) || !holder_.running(); });
    // held_ is true only if the marker file appeared before the wait ended.
    held_ = std::filesystem::exists(ready);
}

}  // namespace atrium::test
