#pragma once
// Files that must not be lost are rewritten atomically: the new content goes to a temporary
// file beside the target, is flushed to disk, and then renamed over the target. A process that
// dies in between leaves the old file intact.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace atrium {

// Returns false (and leaves the target untouched) when any step fails.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view content);

// The whole content of a file, or nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace atrium
