#pragma once
// Every test case runs on a fresh process state, as a new run of the program would: whatever an
// earlier case set (installation folder, failure handler, end request, message log and answers,
// settings read) is gone.
#include <functional>

namespace atrium {
class ProcessState;
}

namespace atrium::test {

// Runs the test program's cases, each on a fresh state made by `prepare` after the default one
// (the installation directory is the test program's folder).
int runAllTests(int& argc, char** argv, std::function<void(ProcessState&)> prepare = {});

}  // namespace atrium::test
