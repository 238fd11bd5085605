#pragma once
// Keeping a damaged file: it is renamed beside itself, so a new one can take its place and the
// old content stays for whoever looks into the damage.
#include <filesystem>
#include <optional>

namespace atrium {

// Renames `file` to the first free name of "<file>.damaged", "<file>.damaged1", ... and returns
// that name; nothing when there is no such file or the rename fails.
std::optional<std::filesystem::path> moveFileAside(const std::filesystem::path& file);

}  // namespace atrium
