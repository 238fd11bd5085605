#pragma once
// Failures that library code cannot remedy by itself. They are handed to the one handler the
// program installed (the shell: message box, failure dialog and error log; atrium-admin:
// standard error); library code never shows a window and never ends the process itself.
#include <functional>
#include <string>
#include <string_view>

namespace atrium {

struct Failure {
    enum class Kind {
        Message,  // a message box; the operation goes on
        Fatal,    // an error box; the program ends after it
        Storage,  // a failed write: the error log, then the failure dialog with the statement
    };
    Kind kind = Kind::Message;
    std::string text;
    int messageKind = 2;    // message box kind: 0 information, 1 warning, 2 error
    bool kindTitle = true;  // title and icon by the kind, else the system title
    std::string detail;     // Storage: the failed statement
};

// Returns true when the user asked to end the program (the failure dialog's "退出程序(&C)").
using FailureHandler = std::function<bool(const Failure&)>;

// Installed once by the program in its process state (returns the one it replaces). Without a
// handler failures are written to standard error.
FailureHandler setFailureHandler(FailureHandler handler);

// Hands the failure to the handler; a request to end the program unwinds through ProgramEnd.
void reportFailure(const Failure& failure);

// Shows `text` as a message box through the handler (kind as in Failure::messageKind).
void reportMessage(std::string_view text, int messageKind, bool kindTitle);

// Hands the coded message to the handler as a fatal failure, then ends the program with the
// fatal exit code (0 unless the program set another): never returns.
[[noreturn]] void failFatally(std::string_view text);
void setFatalExitCode(int code);

}  // namespace atrium
