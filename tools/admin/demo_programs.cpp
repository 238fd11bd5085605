#include "demo_programs.h"

#include <stdexcept>
#include <string>

#include "installation_setup.h"
#include "platform/atomic_file.h"
#include "platform/program_dir.h"

namespace atrium::admin {

namespace fs = std::filesystem;

namespace {

// The largest program or library copied.
constexpr std::uintmax_t kProgramReadLimit = 1u << 30;

}  // namespace

void copyIntoPlace(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // Written like any installation file: the folder may be shared, and a link another member
    // put in place of the file (or of a temporary beside it) is never written through.
    const std::optional<std::string> content = readWholeFile(source, kProgramReadLimit);
    if (!content || !writeFileAtomically(target, *content))
        throw std::runtime_error("cannot copy " + source.string() + " to " + target.string() +
                                 refusedLinkReason());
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
        setRegularFileMode(dir / relative,
                           static_cast<unsigned>(fs::status(it->path()).permissions()));
    }
}

}  // namespace atrium::admin
