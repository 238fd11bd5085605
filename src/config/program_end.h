#pragma once
// The end of the program. The program ends in one place, in src/app, after destructors have
// run: code below it asks for the end either by a request the event loop honours (an orderly
// end from a menu or a timer) or, where the running operation must not go on, by throwing
// ProgramEnd, which unwinds to the program's catch.
#include <functional>
#include <optional>

namespace atrium {

// Thrown by endProgram; caught only in src/app.
struct ProgramEnd {
    int exitCode = 0;
};

// Abandons the running operation and ends the program with `exitCode`.
[[noreturn]] void endProgram(int exitCode);

// Asks the program to end with `exitCode` once control is back in its event loop; the first
// request's code stands (until the process state ends). The program's wake-up (installed once)
// makes the loop return.
void requestProgramEnd(int exitCode);
void setProgramEndWakeUp(std::function<void(int exitCode)> wakeUp);

// The exit code asked for, if any.
std::optional<int> requestedProgramEnd();

}  // namespace atrium
