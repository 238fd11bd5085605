#pragma once
#include <functional>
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

// A program started without waiting for it (output discarded); killed when the object goes.
class BackgroundProcess {
  public:
    BackgroundProcess(const std::string& program, const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env = {});
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;
    // Ends it with SIGKILL and waits for it.
    void kill();
    bool running() const;

  private:
    int pid_ = -1;
};

// Polls `done` every 100 ms until it holds, for at most `seconds`; false when it never did.
bool eventually(const std::function<bool()>& done, int seconds = 30);

// Path of a program the build placed in the staging folder.
std::string stagedProgram(const std::string& name);

}  // namespace atrium::test
