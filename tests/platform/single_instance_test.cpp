#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace atrium;

namespace {

// A guard name of this test run alone.
std::string uniqueName(const char* what) {
    return std::string("AtriumTest.") + what + "." + std::to_string(getpid());
}

// Starts a child that takes the guard and then runs `afterHolding` (which must not return);
// returns once the child says the guard is taken.
template <typename Then>
pid_t childHolding(const std::string& name, Then afterHolding) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        holdInstance(name);
        dup2(ready[1], STDOUT_FILENO);
        close(ready[1]);
        afterHolding();
        _exit(99);
    }
    close(ready[1]);
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    return child;
}

void reap(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace

TEST(SingleInstance, TheNameIsMuKavelnoUnlessAnotherIsGiven) {
    EXPECT_EQ(instanceName(), "MuKavelno");
    EXPECT_EQ(instanceName(""), "MuKavelno");
    EXPECT_EQ(instanceName("Parallel-7"), "Parallel-7");
}

TEST(SingleInstance, LockFileNamesStayInOneFolder) {
    const std::string path = instanceLockPath("../evil/name");
    EXPECT_EQ(path.find("/../"), std::string::npos) << path;
    EXPECT_NE(path.find(".._evil_name"), std::string::npos) << path;
}

TEST(SingleInstance, HeldByAnotherProcessUntilThatProcessIsKilled) {
    const std::string name = uniqueName("killed");
    EXPECT_FALSE(instanceIsRunning(name));
    const pid_t child = childHolding(name, [] {
        [[maybe_unused]] auto n = write(STDOUT_FILENO, "r", 1);
        for (;;) pause();
    });
    EXPECT_TRUE(instanceIsRunning(name));
    EXPECT_TRUE(instanceIsRunning(name));  // the check itself takes nothing
    kill(child, SIGKILL);
    reap(child);
    EXPECT_FALSE(instanceIsRunning(name));
}

TEST(SingleInstance, HeldByThisProcessForItsWholeLife) {
    const std::string name = uniqueName("self");
    EXPECT_FALSE(instanceIsRunning(name));
    holdInstance(name);
    EXPECT_TRUE(instanceIsRunning(name));
    holdInstance(name);  // a second create changes nothing
    EXPECT_TRUE(instanceIsRunning(name));

    // A child of this process sees the instance running too.
    const pid_t child = fork();
    if (child == 0) _exit(instanceIsRunning(name) ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(SingleInstance, AProgramStartedByTheHolderDoesNotInheritTheGuard) {
    // The log-off restarts the program and ends: the new process must not find the guard held.
    const std::string name = uniqueName("exec");
    const pid_t child = childHolding(name, [] {
        execl("/bin/sh", "sh", "-c", "printf r; exec sleep 600", static_cast<char*>(nullptr));
    });
    EXPECT_FALSE(instanceIsRunning(name));
    kill(child, SIGKILL);
    reap(child);
}

TEST(SingleInstance, OfProgramsStartedAtTheSameInstantExactlyOneRuns) {
    const std::string name = uniqueName("race");
    for (int round = 0; round < 20; ++round) {
        const std::string roundName = name + "-" + std::to_string(round);
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < 6; ++i) {
            pid_t child = fork();
            if (child == 0) {
                char c;
                close(go[1]);
                (void)!read(go[0], &c, 1);  // all start together when the pipe closes
                const bool runs = acquireInstance(roundName);
                usleep(200000);  // keep the guard while the others try
                _exit(runs ? 0 : 1);
            }
            children.push_back(child);
        }
        close(go[0]);
        close(go[1]);
        int running = 0;
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            running += WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        EXPECT_EQ(running, 1) << "round " << round;
    }
    EXPECT_TRUE(acquireInstance(name + "-self"));
    EXPECT_TRUE(instanceIsRunning(name + "-self"));
}
