/*
 * Resolves the key's Windows-form file name against the program directory and passes section, key
 * and default or value straight to the INI functions.
 */
#include "config/preferences.h"

#include "config/ini_file.h"
#include "platform/program_dir.h"

namespace atrium {

std::string readPreference(const std::filesystem::path& programDir, const IniKey& key) {
    return readIniValue(programPath(programDir, key.file), key.section, key.key, key.defaultValue);
}

bool writePreference(const std::filesystem::path& programDir, const IniKey& key,
                     const std::string& value) {
    return writeIniValue(programPath(programDir, key.file), key.section, key.key, value);
}

}  // namespace atrium
