/*
 * Locates the running executable's folder and joins Windows-style relative names under it.
 */
#include "platform/program_dir.h"

#include <string>

namespace atrium {

std::filesystem::path programDirectory() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path();
    return exe.parent_path();
}

std::filesystem::path programPath(const std::filesystem::path& programDir,
                                  std::string_view relative) {
    std::string rel(relative);
    for (char& c : rel)
        if (c == '\\') c = '/';
    while (!rel.empty() && rel.front() == '/') rel.erase(0, 1);
    // Leading slashes are stripped because joining an absolute path would discard programDir:
    // "\lib\Connect.dat" becomes programDir/lib/Connect.dat.
    return programDir / rel;
}

}  // namespace atrium
