#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <random>

#include "platform/trusted_links.h"

namespace atrium {
namespace {

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Flushes the folder's entries (the rename) to disk.
void syncFolder(int folder) {
    int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Removes "<name>.tmp-XXXXXX" files that a writer killed between creating and renaming them
// left in the folder. A temporary file younger than a minute may belong to a writer still at
// work.
void removeStaleTemporaries(const ReachedFile& target) {
    const std::string prefix = target.name() + ".tmp-";
    const time_t cutoff = ::time(nullptr) - 60;
    forEachEntryBeside(target, [&](int folder, const char* entry) {
        const std::string_view name = entry;
        if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return;
        struct stat st {};
        if (::fstatat(folder, entry, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_mtime <= cutoff)
            ::unlinkat(folder, entry, 0);
    });
}

// A new file "<name>.tmp-XXXXXX" beside the target, never one that was there already.
int createTemporary(const ReachedFile& target, std::string& name) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target.name() + ".tmp-";
        for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
        const int fd = ::openat(target.folder(), name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view content) {
    std::optional<ReachedFile> target = reachFile(path);
    if (!target) return false;
    struct stat st {};
    bool replacesFile =
        ::fstatat(target->folder(), target->name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (replacesFile && !S_ISREG(st.st_mode)) {
        // A trusted link to a device, a FIFO or a folder is replaced by a file of its own;
        // what it pointed to is left alone.
        target = reachFile(path, LastLink::Keep);
        if (!target) return false;
        replacesFile =
            ::fstatat(target->folder(), target->name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode);
    }
    removeStaleTemporaries(*target);
    struct stat folder {};
    if (::fstat(target->folder(), &folder) != 0) return false;
    std::string temp;
    int fd = createTemporary(*target, temp);
    if (fd < 0) return false;
    // The rewritten file's own permissions, never wider than its folder gives; a new file (or
    // one in place of a device or other non-file) gets the folder's.
    const mode_t folderMode = newFileModeIn(folder);
    ::fchmod(fd, replacesFile ? (st.st_mode & folderMode) : folderMode);
    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::renameat(target->folder(), temp.c_str(), target->folder(), target->name().c_str()) ==
             0;
    if (!ok) {
        ::unlinkat(target->folder(), temp.c_str(), 0);
        return false;
    }
    syncFolder(target->folder());
    return true;
}

unsigned newFileModeIn(const struct stat& folder) {
    return S_IRUSR | S_IWUSR | (folder.st_mode & (S_IRGRP | S_IWGRP));
}

unsigned newFileMode(const std::filesystem::path& folder) {
    struct stat st {};
    const std::string dir = folder.empty() ? std::string(".") : folder.string();
    if (::stat(dir.c_str(), &st) != 0) return S_IRUSR | S_IWUSR;
    return newFileModeIn(st);
}

bool setRegularFileMode(const std::filesystem::path& file, unsigned mode) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fchmod(fd, mode) == 0;
    ::close(fd);
    return ok;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::uintmax_t limit) {
    // Non-blocking, so opening a FIFO does not wait for a writer; the type is checked on the
    // opened file itself, so it cannot change between the check and the read.
    const std::optional<ReachedFile> file = reachFile(path);
    if (!file) return std::nullopt;
    int fd = ::openat(file->folder(), file->name().c_str(),
                      O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> content;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uintmax_t>(st.st_size) <= limit) {
        std::string data;
        data.reserve(static_cast<size_t>(st.st_size));
        char buffer[65536];
        bool ok = true;
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            data.append(buffer, static_cast<size_t>(n));
            // The file grew while being read.
            if (data.size() > limit) {
                ok = false;
                break;
            }
        }
        if (ok) content = std::move(data);
    }
    ::close(fd);
    return content;
}

}  // namespace atrium
