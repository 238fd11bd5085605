#include "config/program_end.h"

#include <utility>

namespace atrium {
namespace {

std::optional<int> requested;

std::function<void(int)>& wakeUpStorage() {
    static std::function<void(int)> wakeUp;
    return wakeUp;
}

}  // namespace

void endProgram(int exitCode) {
    throw ProgramEnd{exitCode};
}

void requestProgramEnd(int exitCode) {
    if (!requested) requested = exitCode;
    if (wakeUpStorage()) wakeUpStorage()(*requested);
}

void setProgramEndWakeUp(std::function<void(int)> wakeUp) {
    wakeUpStorage() = std::move(wakeUp);
}

std::optional<int> requestedProgramEnd() {
    return requested;
}

}  // namespace atrium
