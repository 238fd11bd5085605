#pragma once
// Installation settings: the secrets and names the system has a built-in value for. An
// installation may change them in "atrium.ini" beside the programs, section "settings":
//   RecordPassword  password of the sealed files under lib/
//   StorageKey      key of the hex-RC4 cipher of stored settings and online-record columns
//   AdminAccount    the built-in administrator account (always has the role "管理员")
// A missing file or key gives the built-in value.
#include <filesystem>
#include <string>
#include <string_view>

namespace atrium {

struct Settings {
    std::string recordPassword;
    std::string storageKey;
    std::string adminAccount;
    // The file set AdminAccount to something that is no account name (empty, blank, control
    // characters, spaces around it); the built-in account is used instead.
    bool adminAccountRejected = false;
};

// True for a text that can name the administrator account: not empty, no control characters,
// no spaces at either end.
bool isAccountName(std::string_view name);

// The built-in values.
Settings defaultSettings();

// The settings of the installation in `programDir` as its file gives them now. A rejected
// AdminAccount is said on standard error.
Settings readSettings(const std::filesystem::path& programDir);

// The settings of the installation in `programDir`, read from disk once per folder and process
// state (config/process_state.h).
const Settings& settingsFor(const std::filesystem::path& programDir);

// The settings of the process's installation directory.
const Settings& installationSettings();

// Name of the settings file under a program directory.
std::filesystem::path settingsFile(const std::filesystem::path& programDir);

}  // namespace atrium
