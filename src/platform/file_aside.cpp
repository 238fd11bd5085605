/*
 * Moves a file out of the way under the first unused ".damaged" name beside it.
 */
#include "platform/file_aside.h"

#include <string>
#include <system_error>

namespace atrium {

std::optional<std::filesystem::path> moveFileAside(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link is moved too, never what it
    // points to.
    if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
    fs::path aside = file;
    aside += ".damaged";
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = file;
        aside += ".damaged" + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    if (ec) return std::nullopt;
    return aside;
}

}  // namespace atrium
