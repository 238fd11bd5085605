#pragma once
// The shell's failure handler: message boxes, and for a failed write the error log entry and
// the failure dialog.
#include <filesystem>

namespace atrium {

struct Failure;

// Shows or records one failure; true when the user asked to end the program.
bool handleShellFailure(const std::filesystem::path& programDir, const Failure& failure);

// Installs handleShellFailure for the installation in `programDir`.
void installShellFailureHandler(const std::filesystem::path& programDir);

}  // namespace atrium
