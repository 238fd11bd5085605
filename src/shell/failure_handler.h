#pragma once
// The shell's failure handler: message boxes, and for a failed write the error log entry and
// the failure dialog.
#include <filesystem>
#include <functional>

#include "config/failure.h"

namespace atrium {

// Shows or records one failure; true when the user asked to end the program.
bool handleShellFailure(const std::filesystem::path& programDir, const Failure& failure);

// handleShellFailure for the installation in `programDir`. When the user ends the program from
// the failure dialog, `exitSteps` (if any) runs before the handler answers so; a write of those
// steps that fails in turn is only logged, the dialog is not shown again.
FailureHandler shellFailureHandler(std::filesystem::path programDir,
                                   std::function<void()> exitSteps = {});

// Installs shellFailureHandler for the installation in `programDir`, without exit steps.
void installShellFailureHandler(const std::filesystem::path& programDir);

}  // namespace atrium
