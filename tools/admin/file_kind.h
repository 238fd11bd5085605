#pragma once
// What stands where a command expects a regular file. A FIFO would keep the command waiting for
// a writer that never comes, a device would give endless or no bytes: such a file is refused
// before anything opens it.
#include <filesystem>
#include <string>

namespace atrium::admin {

// "" when `file` is a regular file (a link is followed), nothing is there or what is there cannot
// be told (opening it then fails at once); otherwise what is there:
// "a FIFO", "a folder", "a character device", "a block device", "a socket", "no regular file".
std::string irregularFileKind(const std::filesystem::path& file);

// "<file> is a FIFO, not a regular file" and the like; "" for a regular or missing file.
std::string irregularFileProblem(const std::filesystem::path& file);

}  // namespace atrium::admin
