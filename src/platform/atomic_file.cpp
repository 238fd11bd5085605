#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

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

void syncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Removes "<target>.tmp-XXXXXX" files that a writer killed between creating and renaming them
// left behind. A temporary file younger than a minute may belong to a writer still at work.
void removeStaleTemporaries(const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = target.filename().string() + ".tmp-";
    const auto cutoff = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || it->last_write_time(typeError) > cutoff || typeError)
            continue;
        fs::remove(it->path(), typeError);
    }
}

// Where a rewrite of `target` goes: the regular file a symbolic link points to, made or not (the
// temporary file must be made in that folder, so the rename stays on one file system and replaces
// the file, not the link). A link to anything else (a device, a FIFO, a folder) is replaced by a
// file of its own, and what it pointed to is left alone.
std::filesystem::path rewrittenFile(const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    fs::path file = target;
    std::error_code ec;
    for (int links = 0; links < 40 && fs::is_symlink(file, ec); ++links) {
        const fs::path pointed = fs::read_symlink(file, ec);
        if (ec) return target;
        file = pointed.is_absolute() ? pointed : file.parent_path() / pointed;
    }
    const fs::file_status status = fs::symlink_status(file, ec);
    if (fs::is_regular_file(status) || status.type() == fs::file_type::not_found) return file;
    return target;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& link, std::string_view content) {
    const std::filesystem::path target = rewrittenFile(link);
    removeStaleTemporaries(target);
    std::string temp = target.string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    // The rewritten file's own permissions, never wider than its folder gives; a new file (or one
    // in place of a device or other non-file) gets the folder's.
    const mode_t folderMode = newFileMode(target.parent_path());
    struct stat st {};
    const bool replacesFile = ::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    ::fchmod(fd, replacesFile ? (st.st_mode & folderMode) : folderMode);
    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectory(target.parent_path());
    return true;
}

unsigned newFileMode(const std::filesystem::path& folder) {
    struct stat st {};
    const std::string dir = folder.empty() ? std::string(".") : folder.string();
    if (::stat(dir.c_str(), &st) != 0) return S_IRUSR | S_IWUSR;
    return S_IRUSR | S_IWUSR | (st.st_mode & (S_IRGRP | S_IWGRP));
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::uintmax_t limit) {
    // Non-blocking, so opening a FIFO does not wait for a writer; the type is checked on the
    // opened file itself, so it cannot change between the check and the read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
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
