#pragma once
// Runs code that is expected to end the program through a coded message box: in a forked child
// (a gtest death test), with message boxes recorded to a file instead of shown. Checks the exit
// code 0 and returns what the boxes would have shown ("flags<TAB>title<TAB>text" lines).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace atrium::test {

template <typename Body>
std::string messagesOfFatalRun(const std::filesystem::path& logFile, Body body) {
    ::testing::FLAGS_gtest_death_test_style = "fast";  // the child must see the caller's files
    std::filesystem::remove(logFile);
    setenv("ATRIUM_MESSAGE_LOG", logFile.c_str(), 1);
    EXPECT_EXIT(
        {
            body();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
    unsetenv("ATRIUM_MESSAGE_LOG");
    return readFile(logFile);
}

}  // namespace atrium::test
