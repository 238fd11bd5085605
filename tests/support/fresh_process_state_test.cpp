// Each test case starts on a fresh process state: the first case leaves every part of it changed,
// the second finds none of it. CTest also runs the program whole (see CMakeLists.txt), where the
// second case follows the first in the same process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/failure.h"
#include "config/process_state.h"
#include "config/program_end.h"
#include "config/settings.h"
#include "dialogs/message_box.h"
#include "platform/program_dir.h"

using namespace atrium;

namespace {

// The folder whose settings the first case reads; the second writes other settings there.
std::filesystem::path settingsFolder() {
    return std::filesystem::temp_directory_path() /
           ("atrium-fresh-state-" + std::to_string(getpid()));
}

void writeAdminAccount(const std::string& account) {
    std::filesystem::create_directories(settingsFolder());
    std::ofstream(settingsFile(settingsFolder())) << "[settings]\nAdminAccount=" << account << "\n";
}

}  // namespace

TEST(FreshProcessState, ACaseChangesEveryPartOfTheState) {
    processState().installationDir = "/elsewhere";
    setFailureHandler([](const Failure&) { return true; });
    setFatalExitCode(3);
    requestProgramEnd(4);
    setSystemTitle("left behind");
    setMessageLog("/tmp/left-behind.log");
    setConfirmAnswers("ok,cancel");
    writeAdminAccount("first");
    EXPECT_EQ(settingsFor(settingsFolder()).adminAccount, "first");
}

TEST(FreshProcessState, TheNextCaseFindsNoneOfIt) {
    EXPECT_EQ(processState().installationDir, programDirectory());
    EXPECT_FALSE(processState().failureHandler);
    EXPECT_EQ(processState().fatalExitCode, 0);
    EXPECT_EQ(requestedProgramEnd(), std::nullopt);
    EXPECT_EQ(systemTitle(), "");
    EXPECT_EQ(messageLog(), "");
    EXPECT_EQ(processState().messages.confirmAnswers, "");
    EXPECT_EQ(processState().messages.answersGiven, 0u);
    writeAdminAccount("second");
    EXPECT_EQ(settingsFor(settingsFolder()).adminAccount, "second");
    std::filesystem::remove_all(settingsFolder());
}
