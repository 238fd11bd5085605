#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace atrium {
namespace {

std::string safeFileName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        if (!plain) c = '_';
    }
    return out.empty() ? "_" : out;
}

// The lock file opened for locking, or -1. Never follows a symbolic link planted at the name.
int openLockFile(std::string_view name) {
    const std::string path = instanceLockPath(name);
    int fd;
    do {
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool lockExclusively(int fd) {
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

}  // namespace

std::string instanceName(std::string_view replacement) {
    return replacement.empty() ? "MuKavelno" : std::string(replacement);
}

std::string instanceLockPath(std::string_view name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/' && access(runtime, W_OK | X_OK) == 0)
        return std::string(runtime) + "/" + safeFileName(name) + ".lock";
    return "/tmp/" + safeFileName(name) + "-" + std::to_string(getuid()) + ".lock";
}

bool instanceIsRunning(std::string_view name) {
    const int fd = openLockFile(name);
    if (fd < 0) return false;
    // A lock held through another open of the file (another process, or this one's own guard)
    // refuses ours; when ours is granted nobody holds the guard, and closing drops it again.
    const bool running = !lockExclusively(fd) && errno == EWOULDBLOCK;
    close(fd);
    return running;
}

void holdInstance(std::string_view name) {
    const int fd = openLockFile(name);
    if (fd < 0) return;
    if (!lockExclusively(fd)) {
        close(fd);
        return;
    }
    // Deliberately never closed: the lock lives exactly as long as the process.
}

bool acquireInstance(std::string_view name) {
    const int fd = openLockFile(name);
    if (fd < 0) return true;
    if (lockExclusively(fd)) return true;  // kept open: the lock lives as long as the process
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    return !held;
}

}  // namespace atrium
