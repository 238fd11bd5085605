/*
 * Walks a path from the root one name at a time, always holding an O_PATH descriptor of the folder
 * reached so far, and hands that descriptor to a ReachedFile when the last name is found. A
 * symbolic link is followed only when the folder holding it passes isTrustedFolder: its target is
 * read and its names are spliced in front of those still to walk. A refused link's path is kept in
 * a thread-local note, which reachFile clears before every walk and takeRefusedLink hands out
 * once.
 */
#include "platform/trusted_links.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <utility>

namespace atrium {
namespace {

namespace fs = std::filesystem;

// Counts links across the whole walk, not per name: the 41st link fails the walk.
constexpr int kMostLinks = 40;

// Per thread, so walks in other threads cannot overwrite the note between a failed reachFile and
// takeRefusedLink.
thread_local std::optional<fs::path> refusedLink;

int openFolder(int at, const char* name) {
    // O_NOFOLLOW makes the open fail rather than pass through a link put in place of the folder
    // after fstatat saw it.
    return ::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The names of `path` in order, without empty ones and ".".
std::deque<std::string> namesOf(const fs::path& path) {
    std::deque<std::string> names;
    // relative_path drops the root, so "/a/./b" gives "a", "b"; ".." is kept for Walk::enter.
    for (const fs::path& part : path.relative_path()) {
        std::string name = part.string();
        if (!name.empty() && name != ".") names.push_back(std::move(name));
    }
    return names;
}

std::optional<std::string> linkTarget(int folder, const std::string& name, off_t size) {
    // A reported size of 0 falls back to 255; the extra byte lets a result that fills the buffer,
    // say 11 bytes for a reported 10, be refused as truncated.
    std::string target(static_cast<size_t>(size > 0 ? size : 255) + 1, '\0');
    const ssize_t n = ::readlinkat(folder, name.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) == target.size()) return std::nullopt;
    target.resize(static_cast<size_t>(n));
    return target;
}

class Walk {
  public:
    ~Walk() {
        if (folder_ >= 0) ::close(folder_);
    }
    bool startAtRoot() { return replace(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC), "/"); }
    bool enter(const std::string& name) {
        // Every folder in at_ was entered as a real folder, so its parent_path names the same
        // folder that opening ".." reaches.
        return replace(openFolder(folder_, name.c_str()),
                       name == ".." ? at_.parent_path() : at_ / name);
    }
    int folder() const { return folder_; }
    const fs::path& at() const { return at_; }
    ReachedFile reached(std::string name) {
        return ReachedFile(std::exchange(folder_, -1), at_, std::move(name));
    }

  private:
    bool replace(int folder, fs::path at) {
        // On failure the current folder and path stay as they were.
        if (folder < 0) return false;
        if (folder_ >= 0) ::close(folder_);
        folder_ = folder;
        at_ = std::move(at);
        return true;
    }
    int folder_ = -1;
    fs::path at_;
};

std::optional<ReachedFile> walk(const fs::path& file, LastLink last) {
    std::error_code ec;
    const fs::path whole = fs::absolute(file, ec);
    if (ec) return std::nullopt;
    std::deque<std::string> rest = namesOf(whole);
    Walk walk;
    if (!walk.startAtRoot()) return std::nullopt;
    for (int links = 0; !rest.empty();) {
        std::string name = std::move(rest.front());
        rest.pop_front();
        if (name == "..") {
            if (!walk.enter(name)) return std::nullopt;
            continue;
        }
        struct stat st {};
        if (::fstatat(walk.folder(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // A missing file is reached all the same: it may be about to be made.
            if (rest.empty()) return walk.reached(std::move(name));
            return std::nullopt;
        }
        if (S_ISLNK(st.st_mode) && (!rest.empty() || last == LastLink::Follow)) {
            struct stat folder {};
            // The folder holding the link decides trust, not the folder the link points into.
            if (::fstat(walk.folder(), &folder) != 0) return std::nullopt;
            if (!isTrustedFolder(folder)) {
                refusedLink = walk.at() / name;
                return std::nullopt;
            }
            const std::optional<std::string> target = linkTarget(walk.folder(), name, st.st_size);
            if (!target || ++links > kMostLinks) return std::nullopt;
            const fs::path pointed(*target);
            // An absolute target restarts at the root; a relative one goes on from the link's
            // folder.
            if (pointed.is_absolute() && !walk.startAtRoot()) return std::nullopt;
            std::deque<std::string> names = namesOf(pointed);
            // With "c" still to walk and a link to "x/y", the rest becomes "x", "y", "c".
            rest.insert(rest.begin(), names.begin(), names.end());
            continue;
        }
        if (rest.empty()) return walk.reached(std::move(name));
        if (!walk.enter(name)) return std::nullopt;
    }
    return std::nullopt;  // the path ends in ".." or is the root
}

}  // namespace

bool isTrustedFolder(const struct stat& folder) {
    const bool trustedOwner = folder.st_uid == 0 || folder.st_uid == ::geteuid();
    return trustedOwner && (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

ReachedFile::ReachedFile(int folder, std::filesystem::path folderPath, std::string name)
    : folder_(folder), folderPath_(std::move(folderPath)), name_(std::move(name)) {}

ReachedFile::~ReachedFile() {
    if (folder_ >= 0) ::close(folder_);
}

ReachedFile::ReachedFile(ReachedFile&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)),
      folderPath_(std::move(other.folderPath_)),
      name_(std::move(other.name_)) {}

ReachedFile& ReachedFile::operator=(ReachedFile&& other) noexcept {
    if (this != &other) {
        if (folder_ >= 0) ::close(folder_);
        folder_ = std::exchange(other.folder_, -1);
        folderPath_ = std::move(other.folderPath_);
        name_ = std::move(other.name_);
    }
    return *this;
}

void forEachEntryBeside(const ReachedFile& file,
                        const std::function<void(int folder, const char* name)>& visit) {
    // Reopened with O_RDONLY because readdir cannot read an O_PATH descriptor; closedir closes
    // this descriptor too.
    const int fd = ::openat(file.folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) visit(fd, entry->d_name);
    ::closedir(dir);
}

std::optional<ReachedFile> reachFile(const std::filesystem::path& file, LastLink last) {
    refusedLink.reset();
    return walk(file, last);
}

std::optional<std::filesystem::path> takeRefusedLink() {
    return std::exchange(refusedLink, std::nullopt);
}

}  // namespace atrium
