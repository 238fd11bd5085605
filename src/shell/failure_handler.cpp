#include "shell/failure_handler.h"

#include <memory>

#include "company/error_log.h"
#include "company/row_ops.h"
#include "config/installation_files.h"
#include "dialogs/info_dialog.h"
#include "dialogs/message_box.h"

namespace atrium {
namespace {

// The entry names the logged-in account and the workstation time; an installation without an
// error log keeps none.
void logStorageFailure(const std::filesystem::path& programDir, const Failure& failure) {
    if (std::error_code ec; std::filesystem::exists(errorLogPath(programDir), ec))
        appendErrorLog(programDir, readUserInfo(programDir).loginAccount, failure.text);
}

}  // namespace

bool handleShellFailure(const std::filesystem::path& programDir, const Failure& failure) {
    switch (failure.kind) {
        case Failure::Kind::Message:
            showMessage(failure.text, failure.messageKind, failure.kindTitle);
            return false;
        case Failure::Kind::Fatal:
            showMessage(failure.text, kError, true);
            return false;
        case Failure::Kind::Storage:
            logStorageFailure(programDir, failure);
            return showInfoDialog(kStorageFailureMessage, failure.detail);
    }
    return false;
}

FailureHandler shellFailureHandler(std::filesystem::path programDir,
                                   std::function<void()> exitSteps) {
    auto leaving = std::make_shared<bool>(false);
    return [programDir = std::move(programDir), exitSteps = std::move(exitSteps),
            leaving](const Failure& failure) {
        // The database that failed may fail the exit steps' own writes: the program ends
        // all the same, without asking again.
        if (*leaving && failure.kind == Failure::Kind::Storage) {
            logStorageFailure(programDir, failure);
            return false;
        }
        if (!handleShellFailure(programDir, failure)) return false;
        if (exitSteps) {
            *leaving = true;
            exitSteps();
        }
        return true;
    };
}

void installShellFailureHandler(const std::filesystem::path& programDir) {
    setFailureHandler(shellFailureHandler(programDir));
}

}  // namespace atrium
