#include "support/run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace atrium::test {

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env, const std::string& input,
                         int timeoutSeconds) {
    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe(inPipe) || pipe(outPipe) || pipe(errPipe)) throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        // All six pipe descriptors are closed after the dup2 calls. If the input pipe's write end
        // stayed open in the child, its standard input would never reach end of file.
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
            close(fd);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; the parent then sees exit code 127.
        _exit(127);
    }
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    if (!input.empty()) {
        // With SIGPIPE ignored, writing to a child that has already exited fails instead of ending
        // the test process.
        signal(SIGPIPE, SIG_IGN);
        [[maybe_unused]] auto n = write(inPipe[1], input.data(), input.size());
    }
    // Closing the write end gives the child end of input.
    close(inPipe[1]);

    ProcessResult result;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    bool killed = false;
    while (open > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) {
            kill(pid, SIGKILL);
            killed = true;
            break;
        }
        // After a poll timeout or interruption the loop goes round again, and the deadline check
        // decides.
        if (poll(fds, 2, static_cast<int>(left)) <= 0) continue;
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
            // A read of 0 or an error closes that pipe; the loop ends once both pipes are closed.
            if (n <= 0) {
                close(fds[k].fd);
                fds[k].fd = -1;
                --open;
            } else {
                (k == 0 ? result.out : result.err).append(buffer, n);
            }
        }
    }
    for (auto& f : fds)
        if (f.fd >= 0) close(f.fd);
    int status = 0;
    waitpid(pid, &status, 0);
    // exitCode stays -1 when the child was killed at the deadline or ended by a signal. For
    // example, with timeoutSeconds 60, a child that keeps its output open is killed after 60
    // seconds.
    if (!killed && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

BackgroundProcess::BackgroundProcess(const std::string& program,
                                     const std::vector<std::string>& args,
                                     const std::map<std::string, std::string>& env) {
    pid_ = fork();
    // The parent returns at once with the pid; a failed fork leaves pid_ negative, which kill and
    // running treat as no process.
    if (pid_ != 0) return;
    int devNull = open("/dev/null", O_RDWR);
    for (int fd : {0, 1, 2}) dup2(devNull, fd);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

BackgroundProcess::~BackgroundProcess() {
    kill();
}

void BackgroundProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    // Resetting pid_ makes a second call, such as the destructor's, do nothing.
    pid_ = -1;
}

bool BackgroundProcess::running() const {
    // With WNOHANG, waitpid returns 0 while the child lives. Once the child has exited, this call
    // reaps it, and later calls also report false.
    return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0;
}

std::string stagedProgram(const std::string& name) {
    return std::string(ATRIUM_STAGE_DIR) + "/" + name;
}

bool eventually(const std::function<bool()>& done, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // One last check after the deadline, so a condition met during the final sleep still counts.
    return done();
}

}  // namespace atrium::test
