#pragma once
// Why this user may not read a file: a folder on the way that keeps them out.
#include <filesystem>
#include <optional>
#include <string>

namespace atrium {

struct AccessRefusal {
    std::filesystem::path folder;  // the folder (or the file itself) the user may not pass
    std::string group;             // its group, the users who may
};

// Nothing when the file can be read or is missing for another reason than permissions;
// symbolic links on the way are followed to the folder that actually refuses.
std::optional<AccessRefusal> readAccessRefusal(const std::filesystem::path& file);

}  // namespace atrium
