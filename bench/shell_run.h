#pragma once
// One start of the real shell on an installation, watched through the moments it marks itself
// (ATRIUM_READY_MARK): logged in without the dialog, offscreen, its memory read from /proc once
// it is ready and once it has settled, then ended.
#include <filesystem>
#include <optional>

namespace bench {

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
