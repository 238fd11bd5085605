#pragma once
// The user preferences kept in the two INI files of the program directory. Every key is read
// afresh at each use; a missing file or key gives the default.
#include <filesystem>
#include <string>

namespace atrium {

struct IniKey {
    const char* file;  // relative to the program directory, Windows form
    const char* section;
    const char* key;
    const char* defaultValue;
};

// Page of the centre tab control shown at start (decimal number).
inline constexpr IniKey kStartPageKey{"\\systeminfo.ini", "erpkavel", "conmain", "0"};
// How many of the newest reminders the reminder list shows.
inline constexpr IniKey kReminderCountKey{"\\systeminfo.ini", "erpkavel", "txs", "10"};
// Page of the left tab control: "A" business tree, "B" management tree, "C" cooperation.
inline constexpr IniKey kNavigationTabKey{"\\systeminfo.ini", "mainosi", "num_x", "A"};
// "Y" suppresses the backup question at exit.
inline constexpr IniKey kNoBackupQuestionKey{"\\sysset.ini", "kavelnoset", "nobackwin", ""};
// "Y": no newcomer wizard; "N": the wizard at every start; else the wizard once, then "Y".
inline constexpr IniKey kNoWizardKey{"\\sysset.ini", "kavelnoset", "nostepwin", ""};

inline constexpr IniKey kAllPreferenceKeys[] = {kStartPageKey, kReminderCountKey, kNavigationTabKey,
                                                kNoBackupQuestionKey, kNoWizardKey};

std::string readPreference(const std::filesystem::path& programDir, const IniKey& key);
bool writePreference(const std::filesystem::path& programDir, const IniKey& key,
                     const std::string& value);

}  // namespace atrium
