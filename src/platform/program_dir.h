#pragma once
// Program directory and program-relative paths (Windows: GetModuleFileName and "\lib\x.dat").
#include <filesystem>
#include <string_view>

namespace atrium {

// The folder of the running executable (from /proc/self/exe).
std::filesystem::path programDirectory();

// A relative name written the Windows way ("\lib\Connect.dat") under a program directory:
// backslashes become folder separators.
std::filesystem::path programPath(const std::filesystem::path& programDir,
                                  std::string_view relative);

}  // namespace atrium
