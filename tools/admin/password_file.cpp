/*
 * Writes and reads a map of account to password as text lines of account, a tab and the password.
 * Both functions first resolve the path with reachFile, which gives a folder descriptor and a
 * final name. They then open that name relative to the folder with openat. Descriptor closes the
 * opened file on every return path. Writing only ever creates a new file, and reading checks type,
 * size, owner and mode on the open descriptor before it parses any byte.
 */
#include "password_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "platform/trusted_links.h"

namespace atrium::admin {
namespace {

// A file of passwords is small; a longer one is no file of ours.
constexpr size_t kMostBytes = 4u << 20;

// Owns one file descriptor and closes it when destroyed; a negative value, as openat returns on
// failure, is left alone. Copying is deleted so no two objects close the same descriptor.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::string writePasswordFile(const std::filesystem::path& file,
                              const std::map<std::string, std::string>& passwords) {
    const std::optional<ReachedFile> reached = reachFile(file, LastLink::Keep);
    if (!reached) return "its folder cannot be reached (or holds a link others may change)";
    // O_CREAT with O_EXCL fails when any entry, a symbolic link included, already has the name, so
    // an existing file is never truncated or written through.
    const Descriptor fd(::openat(reached->folder(), reached->name().c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0)
        return errno == EEXIST ? "something already stands at its name; a new file is made "
                                 "only where there is none"
                               : std::strerror(errno);
    // The mode given to openat is reduced by the process umask; fchmod sets exactly 0600 on the
    // file now open.
    if (::fchmod(fd.get(), 0600) != 0) return std::strerror(errno);
    std::string text;
    for (const auto& [account, password] : passwords) text += account + "\t" + password + "\n";
    // write may take fewer bytes than asked, so the loop resumes at `done`; a call cut short by a
    // signal (EINTR) is repeated.
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd.get(), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::strerror(errno);
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd.get()) != 0) return std::strerror(errno);
    return "";
}

std::optional<std::map<std::string, std::string>> readPasswordFile(
    const std::filesystem::path& file, std::string& error) {
    const std::optional<ReachedFile> reached = reachFile(file);
    if (!reached) {
        error = "it cannot be reached (or a link others may change stands on the way)";
        return std::nullopt;
    }
    // O_NONBLOCK keeps the open from waiting when the name is a FIFO or device; such files are
    // then refused by the S_ISREG check.
    const Descriptor fd(::openat(reached->folder(), reached->name().c_str(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode) || static_cast<size_t>(status.st_size) > kMostBytes) {
        error = "it is no regular file of passwords";
        return std::nullopt;
    }
    if (status.st_uid != 0 && status.st_uid != ::geteuid()) {
        error = "it belongs to another user";
        return std::nullopt;
    }
    // 077 covers every group and other permission bit: mode 0640 leaves 040 and is refused, while
    // 0600 leaves 0 and passes.
    if ((status.st_mode & 077) != 0) {
        error = "its group or others may read or change it (chmod 600 it)";
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(status.st_size), '\0');
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::read(fd.get(), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    text.resize(done);
    std::map<std::string, std::string> passwords;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // Only the first tab splits, so ann TAB x TAB y gives account ann and password x TAB y. A
        // tab first means an empty account and a tab last means an empty password; both are
        // refused.
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) {
            error = "line " + std::to_string(number) + " is not ACCOUNT<TAB>PASSWORD";
            return std::nullopt;
        }
        // emplace returns false in .second when the account is already present, so a repeated
        // account fails instead of overwriting.
        if (!passwords.emplace(line.substr(0, tab), line.substr(tab + 1)).second) {
            error = "the account of line " + std::to_string(number) + " is there twice";
            return std::nullopt;
        }
    }
    return passwords;
}

}  // namespace atrium::admin
