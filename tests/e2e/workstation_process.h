#pragma once
// A real shell started as a workstation of its own: in its own UTS and mount namespace, with
// its own host name and an /etc/hosts bound over the real one that maps that name to the
// workstation's own loopback address. Needs root (CAP_SYS_ADMIN).
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>

namespace atrium::test {

// True when this process may make namespaces (root).
bool canMakeWorkstations();

class WorkstationProcess {
  public:
    // Starts `program` as host `hostName` at `address` (a loopback address); `hostsDir` gets the
    // workstation's hosts file.
    WorkstationProcess(const std::string& program, const std::string& hostName,
                       const std::string& address, const std::filesystem::path& hostsDir,
                       const std::map<std::string, std::string>& env);
    // Kills the shell when it still runs.
    ~WorkstationProcess();
    WorkstationProcess(const WorkstationProcess&) = delete;
    WorkstationProcess& operator=(const WorkstationProcess&) = delete;

    // Stops and resumes the shell (SIGSTOP, SIGCONT): a workstation between two ticks.
    void pause();
    void resume();
    // Waits until the shell ends by itself, at most `seconds`: its exit code, -1 when it did not
    // end (then it is killed) or ended by a signal.
    int waitForExit(int seconds);
    bool running();

  private:
    pid_t pid_ = -1;
    int exitCode_ = -1;
};

}  // namespace atrium::test
