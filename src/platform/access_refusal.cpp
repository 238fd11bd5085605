#include "platform/access_refusal.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace atrium {
namespace {

namespace fs = std::filesystem;

std::string groupName(gid_t gid) {
    std::vector<char> buffer(16384);
    group entry{};
    group* found = nullptr;
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->gr_name;
    return std::to_string(gid);
}

std::optional<AccessRefusal> refusalAt(const fs::path& place) {
    struct stat st {};
    if (::stat(place.c_str(), &st) != 0) return std::nullopt;
    return AccessRefusal{place, groupName(st.st_gid)};
}

}  // namespace

std::optional<AccessRefusal> readAccessRefusal(const fs::path& file) {
    if (::access(file.c_str(), R_OK) == 0 || errno != EACCES) return std::nullopt;
    // Walk the path one name at a time from the root, following links, until a name cannot be
    // looked up: the folder before it is the one that refuses.
    const fs::path whole = fs::absolute(file).lexically_normal();
    std::vector<fs::path> rest(whole.begin(), whole.end());
    fs::path current = "/";
    size_t next = 1;
    for (int links = 0; next < rest.size() && links < 40;) {
        const fs::path step = current / rest[next];
        struct stat st {};
        if (::lstat(step.c_str(), &st) != 0)
            return errno == EACCES ? refusalAt(current) : std::nullopt;
        if (S_ISLNK(st.st_mode)) {
            std::error_code ec;
            const fs::path target = fs::read_symlink(step, ec);
            if (ec) return std::nullopt;
            std::vector<fs::path> resolved;
            const fs::path joined = (current / target).lexically_normal();
            for (const fs::path& name : joined) resolved.push_back(name);
            for (size_t i = next + 1; i < rest.size(); ++i) resolved.push_back(rest[i]);
            rest = std::move(resolved);
            current = "/";
            next = 1;
            ++links;
            continue;
        }
        current = step;
        ++next;
    }
    if (next < rest.size()) return std::nullopt;  // a loop of links
    // Every folder lets the user through: the file itself refuses.
    return refusalAt(current);
}

}  // namespace atrium
