#pragma once
// The installation files under lib/: the system file, the logged-in user's file and the
// panel pictures. They are written by the installation and the login component, never by the
// shell, and read afresh at every use.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sealed_file.h"

namespace atrium {

struct SystemInfo {
    std::string title;        // value 1: system title, first half of the main window caption
    std::string subtitle;     // value 2: second half of the caption
    std::string logo;         // value 3: picture of the header logo
    std::string homePicture;  // value 9: picture of the home page's information panel
    std::vector<SealedValue> values;  // all twelve, in order
};

struct UserInfo {
    std::string companyName;          // value 1: company name shown on the home page (may be empty)
    std::string loginAccount;         // value 3: the logged-in account
    std::vector<SealedValue> values;  // all five, in order
};

struct PanelImages {
    std::string businessPanel;  // value 3: picture behind the business tree
    std::vector<SealedValue> values;
};

// One installation file: its name under the program directory, the kinds of its values, and the
// messages for a file that cannot be opened or read.
struct InstallationFileSpec {
    const char* relativeName;
    std::vector<SealedValue::Kind> layout;
    const char* openFailure;
    const char* readFailure;
};

const InstallationFileSpec& systemInfoSpec();
const InstallationFileSpec& userInfoSpec();
const InstallationFileSpec& panelImagesSpec();

// Reads an installation file by its description without ending the program: a value list that does
// not have the file's layout is a read failure.
SealedFileRead loadInstallationFile(const std::filesystem::path& programDir,
                                    const InstallationFileSpec& spec);

// The values of a file that loadInstallationFile read; for a file it could not read, the
// shell's coded error box titled "错误" and the end of the program, as the readers below.
std::vector<SealedValue> installationValuesOrFail(SealedFileRead read,
                                                  const InstallationFileSpec& spec);

SystemInfo systemInfoFrom(std::vector<SealedValue> values);
UserInfo userInfoFrom(std::vector<SealedValue> values);
PanelImages panelImagesFrom(std::vector<SealedValue> values);

// The readers of the shell: a file that cannot be opened or read shows its coded error box
// titled "错误" and ends the program with exit code 0.
SystemInfo readSystemInfo(const std::filesystem::path& programDir);
UserInfo readUserInfo(const std::filesystem::path& programDir);
PanelImages readPanelImages(const std::filesystem::path& programDir);

// Writes an installation file with the installation's password (for tools and the login component).
bool writeInstallationFile(const std::filesystem::path& programDir,
                           const InstallationFileSpec& spec,
                           const std::vector<SealedValue>& values);

}  // namespace atrium
