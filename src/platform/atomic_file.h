#pragma once
// Files that must not be lost are rewritten atomically: the new content goes to a temporary
// file beside the target, is flushed to disk, and then renamed over the target. A process that
// dies in between leaves the old file intact.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct stat;

namespace atrium {

// Returns false (and leaves the target untouched) when any step fails. Temporary files of
// earlier rewrites of the same target that a killed process left behind (older than a minute)
// are removed first. The target is reached as trusted_links.h says: a symbolic link in a folder
// others may write is refused (takeRefusedLink() names it) and what it points to stays as it is.
// A link in a trusted folder to a regular file (made or not) is rewritten where it points (an
// installation may keep its writable files in another folder and link them in); the link stays.
// A trusted link to anything else (a device, a FIFO) is replaced, never followed. The new file
// keeps the mode of the regular file it replaces, never wider than newFileMode of the folder it
// is in; a file made anew gets newFileMode.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view content);

// The mode of a file the programs make in `folder`: read and write for the owner, for the
// group what the folder grants the group (read, write), nothing for others. So a private
// folder keeps its files private and a folder shared with the installation's group shares
// them with that group only. 0600 when the folder cannot be examined.
unsigned newFileMode(const std::filesystem::path& folder);
// The same for the folder whose status this is.
unsigned newFileModeIn(const struct stat& folder);

// Gives the regular file at `file` the mode; false, changing nothing, when a symbolic link or
// anything but a regular file stands there (one put in place of a file just made, say).
bool setRegularFileMode(const std::filesystem::path& file, unsigned mode);

// Configuration files are small; a reader never takes more than this unless told.
inline constexpr std::uintmax_t kDefaultReadLimit = 64u << 20;

// The whole content of a regular file of at most `limit` bytes, or nothing when it cannot be
// opened or read, is reached through a link in an untrusted folder (trusted_links.h), is no
// regular file (a FIFO, a device, a folder: never waited on), or is larger.
std::optional<std::string> readWholeFile(const std::filesystem::path& path,
                                         std::uintmax_t limit = kDefaultReadLimit);

}  // namespace atrium
