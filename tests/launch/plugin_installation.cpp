/*
 * Sets up a temporary installation for plug-in tests: plugins/ holds symbolic links to the staged
 * sample libraries and a text file named broken.so that cannot load. The constructor also points
 * the process's installation folder at the temporary folder and sets ATRIUM_ARGS_FILE so the
 * argsrecorder plug-in appends each call to calls.txt there; the destructor removes that variable
 * again. calls() reads those lines back, and gbkHex and callLine build the lines a test expects.
 */
#include "plugin_installation.h"

#include <cstdlib>
#include <sstream>

#include "config/process_state.h"
#include "text/gbk.h"

namespace atrium::test {

namespace fs = std::filesystem;

fs::path stagedPlugin(const std::string& fileName) {
    return fs::path(ATRIUM_STAGE_DIR) / "plugins" / fileName;
}

PluginInstallation::PluginInstallation() {
    fs::create_directories(dir() / "plugins");
    for (const char* plugin : {"argsrecorder.so", "recordbrowser.so"})
        fs::create_symlink(stagedPlugin(plugin), dir() / "plugins" / plugin);
    writeFile(dir() / "plugins" / "broken.so", "not a library");
    processState().installationDir = dir();
    // Overwrites any earlier value, so each installation gets its own calls file.
    setenv("ATRIUM_ARGS_FILE", (dir() / "calls.txt").c_str(), 1);
}

PluginInstallation::~PluginInstallation() {
    unsetenv("ATRIUM_ARGS_FILE");
}

std::vector<std::string> PluginInstallation::calls() const {
    std::vector<std::string> lines;
    // The plug-in writes the file only when called, so a missing file means no calls.
    if (!fs::exists(dir() / "calls.txt")) return lines;
    std::istringstream in(readFile(dir() / "calls.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string gbkHex(const std::string& utf8) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : utf8ToGbk(utf8)) {
        // Each byte becomes two lowercase digits, high nibble first: byte 0xb2 gives "b2".
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0f];
    }
    return hex;
}

std::string callLine(long window, const std::string& a, const std::string& b,
                     const std::string& c) {
    // The window in decimal and the three texts in GBK hex, joined by '|'; window 0 with empty
    // texts gives "0|||".
    return std::to_string(window) + "|" + gbkHex(a) + "|" + gbkHex(b) + "|" + gbkHex(c);
}

}  // namespace atrium::test
