/*
 * Starts a program in a forked child that gets its own UTS and mount namespaces, its own host name
 * and a hosts file bind-mounted over /etc/hosts, then lets a test stop, continue, poll and reap
 * it. The parent keeps the child's pid in pid_, and every later call acts only while it is
 * positive. running reaps the child once, stores its status in exitCode_ and sets pid_ to -1, so
 * later calls do nothing.
 */
#include "workstation_process.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

namespace atrium::test {

bool canMakeWorkstations() {
    // Only an effective user id of 0 counts; capabilities alone are not checked.
    return geteuid() == 0;
}

WorkstationProcess::WorkstationProcess(const std::string& program, const std::string& hostName,
                                       const std::string& address,
                                       const std::filesystem::path& hostsDir,
                                       const std::map<std::string, std::string>& env) {
    const std::filesystem::path hosts = hostsDir / ("hosts-" + hostName);
    std::ofstream(hosts) << "127.0.0.1 localhost\n" << address << " " << hostName << "\n";
    pid_ = fork();
    // The parent returns here with the child's pid, or -1 if fork failed; only the child goes on.
    if (pid_ != 0) return;
    int devNull = open("/dev/null", O_RDWR);
    for (int fd : {0, 1, 2}) dup2(devNull, fd);
    if (unshare(CLONE_NEWUTS | CLONE_NEWNS) != 0) _exit(120);
    // The recursively private root keeps the later bind mount inside the child's namespace; each
    // setup step exits with its own code from 120 to 123.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(121);
    if (sethostname(hostName.c_str(), hostName.size()) != 0) _exit(122);
    if (mount(hosts.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) != 0) _exit(123);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
    execv(program.c_str(), argv.data());
    // Reached only when execv fails.
    _exit(127);
}

WorkstationProcess::~WorkstationProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

void WorkstationProcess::pause() {
    if (pid_ > 0) kill(pid_, SIGSTOP);
}

void WorkstationProcess::resume() {
    if (pid_ > 0) kill(pid_, SIGCONT);
}

bool WorkstationProcess::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    // WNOHANG gives 0 while the child still runs; otherwise it is reaped here.
    if (waitpid(pid_, &status, WNOHANG) == 0) return true;
    // A child ended by a signal yields -1.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
    return false;
}

int WorkstationProcess::waitForExit(int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            // On timeout the child is killed and reaped so no zombie remains.
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return exitCode_;
}

}  // namespace atrium::test
