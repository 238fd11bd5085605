#include "config/failure.h"

#include <cstdio>
#include <utility>

#include "config/program_end.h"

namespace atrium {
namespace {

FailureHandler& handlerStorage() {
    static FailureHandler handler;
    return handler;
}

int fatalExitCode = 0;

bool writeToStandardError(const Failure& failure) {
    std::fprintf(stderr, "%s\n", failure.text.c_str());
    if (!failure.detail.empty()) std::fprintf(stderr, "%s\n", failure.detail.c_str());
    return false;
}

}  // namespace

FailureHandler setFailureHandler(FailureHandler handler) {
    return std::exchange(handlerStorage(), std::move(handler));
}

void setFatalExitCode(int code) {
    fatalExitCode = code;
}

void reportFailure(const Failure& failure) {
    const FailureHandler& handler = handlerStorage();
    const bool endAsked = handler ? handler(failure) : writeToStandardError(failure);
    if (endAsked) endProgram(0);
}

void reportMessage(std::string_view text, int messageKind, bool kindTitle) {
    reportFailure({Failure::Kind::Message, std::string(text), messageKind, kindTitle, {}});
}

void failFatally(std::string_view text) {
    reportFailure({Failure::Kind::Fatal, std::string(text), 2, true, {}});
    endProgram(fatalExitCode);
}

}  // namespace atrium
