#include "demo_programs.h"

#include <stdexcept>
#include <string>

#include "platform/program_dir.h"

namespace atrium::admin {

namespace fs = std::filesystem;

void copyIntoPlace(const fs::path& source, const fs::path& target) {
    const fs::path copying = target.string() + ".copying";
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    fs::copy_file(source, copying, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(copying, target, ec);
    if (ec) {
        fs::remove(copying, ec);
        throw std::runtime_error("cannot copy " + source.string() + " to " + target.string());
    }
}

void installPrograms(const fs::path& dir) {
    const fs::path from = programDirectory();
    std::error_code ec;
    if (fs::equivalent(from, dir, ec)) return;
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator();
         ++it) {
        if (!it->is_regular_file()) continue;
        const fs::path relative = fs::relative(it->path(), from);
        copyIntoPlace(it->path(), dir / relative);
        fs::permissions(dir / relative, fs::status(it->path()).permissions(), ec);
    }
}

}  // namespace atrium::admin
