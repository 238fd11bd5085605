#pragma once
#include <map>
#include <string>
#include <vector>

namespace atrium::test {

struct ProcessResult {
    int exitCode = -1;  // -1 when the process did not exit normally (signal, time-out)
    std::string out;
    std::string err;
};

// Runs a program with arguments, extra environment variables and optional standard input;
// waits at most `timeoutSeconds` (then kills it) and collects its output.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env = {},
                         const std::string& input = {}, int timeoutSeconds = 60);

// Path of a program the build placed in the staging folder.
std::string stagedProgram(const std::string& name);

}  // namespace atrium::test
