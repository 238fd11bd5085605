#pragma once
// An installation folder holding the staged sample plug-ins under plugins/ (and a file that is
// no library), made the installation the process works on while the object lives. Calls of the
// argsrecorder plug-in are recorded to a file of the installation.
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace atrium::test {

class PluginInstallation {
  public:
    PluginInstallation();
    ~PluginInstallation();
    PluginInstallation(const PluginInstallation&) = delete;
    PluginInstallation& operator=(const PluginInstallation&) = delete;

    const std::filesystem::path& dir() const { return temp_.path(); }
    // The recorded calls, "window|hex a|hex b|hex c" each; none when nothing was called.
    std::vector<std::string> calls() const;

  private:
    TempDir temp_;
};

// The staged file of a sample plug-in ("argsrecorder.so").
std::filesystem::path stagedPlugin(const std::string& fileName);

// The GBK bytes of a UTF-8 text in hexadecimal, as argsrecorder writes them.
std::string gbkHex(const std::string& utf8);

// A recorded call line for these arguments.
std::string callLine(long window, const std::string& a, const std::string& b, const std::string& c);

}  // namespace atrium::test
