#include "shell/failure_handler.h"

#include "company/error_log.h"
#include "company/row_ops.h"
#include "config/failure.h"
#include "config/installation_files.h"
#include "dialogs/info_dialog.h"
#include "dialogs/message_box.h"

namespace atrium {

bool handleShellFailure(const std::filesystem::path& programDir, const Failure& failure) {
    switch (failure.kind) {
        case Failure::Kind::Message:
            showMessage(failure.text, failure.messageKind, failure.kindTitle);
            return false;
        case Failure::Kind::Fatal:
            showMessage(failure.text, kError, true);
            return false;
        case Failure::Kind::Storage:
            // The entry names the logged-in account and the workstation time; an installation
            // without an error log keeps none.
            if (std::error_code ec; std::filesystem::exists(errorLogPath(programDir), ec))
                appendErrorLog(programDir, readUserInfo(programDir).loginAccount, failure.text);
            return showInfoDialog(kStorageFailureMessage, failure.detail);
    }
    return false;
}

void installShellFailureHandler(const std::filesystem::path& programDir) {
    setFailureHandler(
        [programDir](const Failure& failure) { return handleShellFailure(programDir, failure); });
}

}  // namespace atrium
