#pragma once
// The failure log lib/errorlog.dat: a local table file without password, one record per
// failed write (account, workstation date-time, message). The shell only appends to it; the
// installation creates it.
#include <filesystem>
#include <string>

namespace atrium {

std::filesystem::path errorLogPath(const std::filesystem::path& programDir);

// Creates an empty error log (for installations); false when it exists or cannot be made.
bool createErrorLog(const std::filesystem::path& programDir);

// Appends one entry; a missing or unusable log drops it without notice.
void appendErrorLog(const std::filesystem::path& programDir, const std::string& account,
                    const std::string& message);

}  // namespace atrium
