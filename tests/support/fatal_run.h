#pragma once
// Runs code that is expected to end the program through a coded message box, with message boxes
// recorded to a file instead of shown. The failure handler shows what the shell's shows (message
// boxes and the failure dialog; no error log). Checks that the run asked for the end with exit
// code 0 and returns what the boxes would have shown ("flags<TAB>title<TAB>text" lines).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "company/row_ops.h"
#include "config/failure.h"
#include "config/program_end.h"
#include "dialogs/info_dialog.h"
#include "dialogs/message_box.h"
#include "support/temp_dir.h"

namespace atrium::test {

inline bool showLikeTheShell(const Failure& failure) {
    if (failure.kind == Failure::Kind::Storage)
        return showInfoDialog(kStorageFailureMessage, failure.detail);
    showMessage(failure.text, failure.kind == Failure::Kind::Fatal ? kError : failure.messageKind,
                failure.kindTitle);
    return false;
}

template <typename Body>
std::string messagesOfFatalRun(const std::filesystem::path& logFile, Body body) {
    std::filesystem::remove(logFile);
    setMessageLog(logFile.string());
    FailureHandler previous = setFailureHandler(showLikeTheShell);
    try {
        body();
        ADD_FAILURE() << "the run went on";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, 0);
    }
    setFailureHandler(std::move(previous));
    setMessageLog({});
    return readFile(logFile);
}

}  // namespace atrium::test
