/*
 * Checks that shellOpen hands a target to a configurable opener program and that
 * startDetachedProcess runs a program with its exact arguments, leaving no child of this process
 * to reap. The program run is a shell script that writes each argument as one line and then
 * renames its file, which resultOf polls for.
 */
#include "platform/shell_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "support/temp_dir.h"

using namespace atrium;
using atrium::test::TempDir;
namespace fs = std::filesystem;

namespace {

// An opener that records its arguments, one per line, and then says it is done.
fs::path recordingOpener(const TempDir& dir) {
    const fs::path script = dir / "opener.sh";
    // Lines go to .args first and the rename comes last, so a reader never sees a half-written
    // .done.
    test::writeFile(script,
                    "#!/bin/sh\n"
                    "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$0.args\"; done\n"
                    "mv \"$0.args\" \"$0.done\"\n");
    chmod(script.c_str(), 0755);
    return script;
}

// Waits (boundedly) for the detached program to leave its result.
std::string resultOf(const fs::path& opener) {
    const fs::path done = opener.string() + ".done";
    // At most 1000 polls of 20 ms, about 20 seconds.
    for (int i = 0; i < 1000 && !fs::exists(done); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return test::readFile(done);
}

bool hasNoChildren() {
    // waitpid fails with ECHILD only when this process has no child at all, running or unreaped.
    return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

}  // namespace

TEST(ShellOpen, HandsTheTargetToTheOpenerAsOneArgumentWithoutAShell) {
    TempDir dir;
    const fs::path opener = recordingOpener(dir);
    setShellOpener(opener.string());
    const std::string target = "/help/it's a \"file\"; rm -rf $HOME `id`.htm";
    shellOpen(target);
    setShellOpener({});
    EXPECT_TRUE(hasNoChildren());  // nothing left to reap: the opener runs detached
    // One line back means the quotes, semicolon, $ and backticks reached the opener unsplit and
    // unexpanded.
    EXPECT_EQ(resultOf(opener), target + "\n");
}

TEST(ShellOpen, StartsProgramsDetachedWithTheirArguments) {
    TempDir dir;
    const fs::path opener = recordingOpener(dir);
    EXPECT_TRUE(startDetachedProcess(opener.string(), {"one", "", "three words"}));
    EXPECT_TRUE(hasNoChildren());
    EXPECT_EQ(resultOf(opener), "one\n\nthree words\n");
}

TEST(ShellOpen, AProgramThatDoesNotExistIsNotStarted) {
    TempDir dir;
    EXPECT_FALSE(startDetachedProcess((dir / "missing").string(), {}));
    EXPECT_FALSE(startDetachedProcess("atrium-no-such-program-anywhere", {}));
    EXPECT_FALSE(startDetachedProcess("", {}));
    test::writeFile(dir / "not-executable", "#!/bin/sh\n");
    EXPECT_FALSE(startDetachedProcess((dir / "not-executable").string(), {}));
}
