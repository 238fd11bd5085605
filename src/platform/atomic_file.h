#pragma once
// Files that must not be lost are rewritten atomically: the new content goes to a temporary
// file beside the target, is flushed to disk, and then renamed over the target. A process that
// dies in between leaves the old file intact.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace atrium {

// Returns false (and leaves the target untouched) when any step fails. Temporary files of
// earlier rewrites of the same target that a killed process left behind (older than a minute)
// are removed first. A target that is a symbolic link to a regular file (made or not) is
// rewritten where the link points (an installation may keep its writable files in another folder
// and link them in); the link stays. A link to anything else (a device, a FIFO) is replaced, never
// followed. The new file keeps the mode of the regular file it replaces, never wider than
// newFileMode of its folder; a file made anew gets newFileMode.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view content);

// The mode of a file the programs make in `folder`: read and write for the owner, for the
// group what the folder grants the group (read, write), nothing for others. So a private
// folder keeps its files private and a folder shared with the installation's group shares
// them with that group only. 0600 when the folder cannot be examined.
unsigned newFileMode(const std::filesystem::path& folder);

// Configuration files are small; a reader never takes more than this unless told.
inline constexpr std::uintmax_t kDefaultReadLimit = 64u << 20;

// The whole content of a regular file of at most `limit` bytes, or nothing when it cannot be
// opened or read, is no regular file (a FIFO, a device, a folder: never waited on), or is
// larger.
std::optional<std::string> readWholeFile(const std::filesystem::path& path,
                                         std::uintmax_t limit = kDefaultReadLimit);

}  // namespace atrium
