/*
 * Routes each failure to the handler kept in the process state, or to standard error when no
 * handler is installed. reportFailure ends the program with code 0 only when the handler returns
 * true. The fallback always returns false. failFatally reports the failure, then ends with the
 * fatal exit code whatever the handler answered.
 */
#include "config/failure.h"

#include <cstdio>
#include <utility>

#include "config/process_state.h"
#include "config/program_end.h"

namespace atrium {
namespace {

bool writeToStandardError(const Failure& failure) {
    std::fprintf(stderr, "%s\n", failure.text.c_str());
    if (!failure.detail.empty()) std::fprintf(stderr, "%s\n", failure.detail.c_str());
    return false;
}

}  // namespace

FailureHandler setFailureHandler(FailureHandler handler) {
    return std::exchange(processState().failureHandler, std::move(handler));
}

void setFatalExitCode(int code) {
    processState().fatalExitCode = code;
}

void reportFailure(const Failure& failure) {
    // The handler is copied before the call, so a handler that replaces itself while running keeps
    // running.
    const FailureHandler handler = processState().failureHandler;
    const bool endAsked = handler ? handler(failure) : writeToStandardError(failure);
    if (endAsked) endProgram(0);
}

void reportMessage(std::string_view text, int messageKind, bool kindTitle) {
    reportFailure({Failure::Kind::Message, std::string(text), messageKind, kindTitle, {}});
}

void failFatally(std::string_view text) {
    reportFailure({Failure::Kind::Fatal, std::string(text), 2, true, {}});
    endProgram(processState().fatalExitCode);
}

}  // namespace atrium
