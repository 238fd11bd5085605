#pragma once
// One start of the real shell on an installation, watched through the moments it marks itself
// (ATRIUM_READY_MARK): logged in without the dialog, offscreen, its memory read from /proc once
// it is ready and once it has settled, then ended.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Starts DIR/atrium logged in without the dialog as "manager", its standard error in
// DIR/bench-stderr.log, with the moments it marks itself appended to `marks`. The environment is
// this process's without its ATRIUM_ and QT_QPA_PLATFORM settings, plus `extra` ("NAME=VALUE";
// QT_QPA_PLATFORM=offscreen unless `extra` names a platform). Sets `spawnedNs` (CLOCK_MONOTONIC)
// to the moment just before the spawn; nothing when it could not be started.
std::optional<pid_t> spawnShell(const std::filesystem::path& dir,
                                const std::filesystem::path& marks,
                                const std::vector<std::string>& extra, long long& spawnedNs);
// Ends a started shell (SIGTERM, then SIGKILL after two seconds) and reaps it.
void endShell(pid_t pid);
// The moments of a marks file: name -> nanoseconds (CLOCK_MONOTONIC).
std::map<std::string, long long> readMoments(const std::filesystem::path& file);

struct ShellStart {
    double startToReady = 0;    // seconds from the spawn to "ready", the login not counted
    double connectToReady = 0;  // seconds from "connect" to "ready"
    double login = 0;           // seconds the login call took (its password hash included)
    double peakMb = 0;          // VmHWM after settling
    double settledMb = 0;       // VmRSS after settling
};

// Starts DIR/atrium and waits at most `timeoutSeconds` for it to be ready; then waits
// `settleSeconds`, reads its memory and ends it. Nothing when it did not get ready.
std::optional<ShellStart> startShell(const std::filesystem::path& dir, double settleSeconds,
                                     double timeoutSeconds = 120);

}  // namespace bench
