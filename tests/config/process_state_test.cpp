// The process state: what it offers the libraries the shell loads, and the settings it keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "atrium_sdk.h"
#include "config/process_state.h"
#include "config/settings.h"
#include "support/temp_dir.h"

using namespace atrium;

namespace {

void writeAdminAccount(const std::filesystem::path& dir, const std::string& account) {
    std::ofstream(settingsFile(dir)) << "[settings]\nAdminAccount=" << account << "\n";
}

}  // namespace

TEST(ProcessState, OffersItsInstallationDirectoryToLibraries) {
    test::TempDir dir;
    processState().installationDir = dir.path();
    EXPECT_EQ(std::string(atrium_installation_directory()), dir.path().string());
}

// The settings of a folder are read once in a run: a file changed afterwards counts from the next
// run (the next process state) on.
TEST(ProcessState, ReadsTheSettingsOfEachFolderOnce) {
    test::TempDir dir, other;
    writeAdminAccount(dir.path(), "boss");
    writeAdminAccount(other.path(), "chief");
    processState().installationDir = dir.path();
    EXPECT_EQ(installationSettings().adminAccount, "boss");
    EXPECT_EQ(settingsFor(other.path()).adminAccount, "chief");
    writeAdminAccount(dir.path(), "owner");
    EXPECT_EQ(installationSettings().adminAccount, "boss");
    EXPECT_EQ(readSettings(dir.path()).adminAccount, "owner");
}

// A state made while another lives stands in for it and gives it back when it ends; nothing is
// ended for it.
TEST(ProcessState, AStateMadeMeanwhileStandsInAndGivesBack) {
    test::TempDir outer, inner;
    ProcessState& fresh = processState();
    fresh.installationDir = outer.path();
    {
        ProcessState meanwhile(inner.path());
        EXPECT_EQ(&processState(), &meanwhile);
        EXPECT_EQ(std::string(atrium_installation_directory()), inner.path().string());
    }
    EXPECT_EQ(&processState(), &fresh);
    EXPECT_EQ(std::string(atrium_installation_directory()), outer.path().string());
}
