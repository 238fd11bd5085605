/*
 * Ends the program by throwing, or records an end request in the process state for the event loop
 * to act on.
 */
#include "config/program_end.h"

#include <utility>

#include "config/process_state.h"

namespace atrium {

void endProgram(int exitCode) {
    throw ProgramEnd{exitCode};
}

void requestProgramEnd(int exitCode) {
    ProcessState& state = processState();
    // Only the first request sets the code, but every request calls the wake-up: requests 3 then 5
    // both wake the loop with 3.
    if (!state.requestedEnd) state.requestedEnd = exitCode;
    if (state.endWakeUp) state.endWakeUp(*state.requestedEnd);
}

void setProgramEndWakeUp(std::function<void(int)> wakeUp) {
    processState().endWakeUp = std::move(wakeUp);
}

std::optional<int> requestedProgramEnd() {
    return processState().requestedEnd;
}

}  // namespace atrium
