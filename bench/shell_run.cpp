/*
 * Starts the shell as a child process and times it through a marks file it writes itself.
 * spawnShell builds the child's environment and records the monotonic spawn moment, startShell
 * polls the marks file until the shell marks "ready", then reads its memory from /proc and stops
 * it with endShell. Timings subtract moments of the same clock, CLOCK_MONOTONIC, so the spawn
 * moment and the marked moments can be compared directly. The marks file is removed before each
 * start, so a start never sees moments from an earlier one.
 */
#include "shell_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace bench {
namespace {

namespace fs = std::filesystem;

// Nanoseconds since an arbitrary fixed point, for differences only: tv_sec 5 and tv_nsec 250000000
// give 5250000000.
long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// A "VmXXX:  1234 kB" line of /proc/PID/status, in megabytes.
double statusMb(pid_t pid, const std::string& key) {
    // A missing status file (process already gone) reads no lines and yields 0.
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) {
            // The text after "KEY:" is read as a number of kilobytes, so "VmHWM:  2048 kB" gives
            // 2048 and then 2.0 MB; the unit word is left unread.
            std::istringstream fields(line.substr(key.size() + 1));
            double kb = 0;
            fields >> kb;
            return kb / 1024.0;
        }
    return 0;
}

}  // namespace

// Reads whitespace-separated "name nanoseconds" pairs; a name marked twice keeps its last value,
// and reading stops at the first pair that does not parse, so a half-written last line is ignored.
std::map<std::string, long long> readMoments(const fs::path& file) {
    std::map<std::string, long long> moments;
    std::ifstream in(file);
    std::string name;
    long long ns = 0;
    while (in >> name >> ns) moments[name] = ns;
    return moments;
}

void endShell(pid_t pid) {
    kill(pid, SIGTERM);
    // Up to 200 polls of 10 ms each give the shell about two seconds to leave on its own before
    // SIGKILL; waitpid also reaps it so no zombie is left.
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::optional<pid_t> spawnShell(const fs::path& dir, const fs::path& marks,
                                const std::vector<std::string>& extra, long long& spawnedNs) {
    std::vector<std::string> env;
    // Inherited ATRIUM_ and QT_QPA_PLATFORM settings are dropped so only the values set below
    // reach the shell.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("ATRIUM_", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
            env.push_back(entry);
    }
    if (std::none_of(extra.begin(), extra.end(),
                     [](const std::string& e) { return e.rfind("QT_QPA_PLATFORM=", 0) == 0; }))
        env.push_back("QT_QPA_PLATFORM=offscreen");
    // Logged in without the dialog, unless the caller says otherwise.
    if (std::none_of(extra.begin(), extra.end(),
                     [](const std::string& e) { return e.rfind("ATRIUM_LOGIN_USER=", 0) == 0; })) {
        env.push_back("ATRIUM_LOGIN_USER=manager");
        env.push_back("ATRIUM_LOGIN_PASSWORD=atrium");
    }
    // The parent's pid in the instance name keeps two concurrent benchmark processes from sharing
    // one instance.
    env.push_back("ATRIUM_INSTANCE_NAME=atrium-bench-" + std::to_string(getpid()));
    env.push_back("ATRIUM_MESSAGE_LOG=" + (dir / "bench-messages.log").string());
    env.push_back("ATRIUM_READY_MARK=" + marks.string());
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    // envp points into the strings of env, so env must stay alive and unchanged until posix_spawn
    // has returned.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string program = (dir / "atrium").string();
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output is discarded; standard error is truncated on every start, so the log holds
    // only the latest start.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, (dir / "bench-stderr.log").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // Taken just before the spawn so that startToReady includes the cost of creating the process.
    spawnedNs = monotonicNs();
    const int failed =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number, nonzero on failure, rather than setting errno.
    if (failed) return std::nullopt;
    return pid;
}

std::optional<ShellStart> startShell(const fs::path& dir, double settleSeconds,
                                     double timeoutSeconds) {
    const fs::path marks = dir / "ready-marks.txt";
    // A marks file left from an earlier start would show "ready" at once.
    fs::remove(marks);
    long long spawned = 0;
    const std::optional<pid_t> started = spawnShell(dir, marks, {}, spawned);
    if (!started) return std::nullopt;
    const pid_t pid = *started;

    std::map<std::string, long long> moments;
    const long long deadline = spawned + static_cast<long long>(timeoutSeconds * 1e9);
    while (monotonicNs() < deadline) {
        moments = readMoments(marks);
        if (moments.count("ready")) break;
        // A shell that exits before it is ready is reaped here, so it needs no endShell.
        if (waitpid(pid, nullptr, WNOHANG) == pid) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Both moments are needed: a timeout leaves "ready" missing, and connectToReady cannot be
    // computed without "connect".
    if (!moments.count("ready") || !moments.count("connect")) {
        endShell(pid);
        return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds));
    ShellStart s;
    // Memory is read before endShell, because the /proc entry is gone once the process is reaped.
    s.peakMb = statusMb(pid, "VmHWM");
    s.settledMb = statusMb(pid, "VmRSS");
    endShell(pid);
    const double login = moments.count("login-end") && moments.count("login-start")
                             ? (moments["login-end"] - moments["login-start"]) / 1e9
                             : 0;
    s.login = login;
    s.connectToReady = (moments["ready"] - moments["connect"]) / 1e9;
    // Example: spawned at 0, ready at 2500000000 ns and a 0.3 s login give 2.5 - 0.3 = 2.2 s.
    s.startToReady = (moments["ready"] - spawned) / 1e9 - login;
    return s;
}

}  // namespace bench
