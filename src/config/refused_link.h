#pragma once
// Telling the user of a symbolic link the installation's file functions refused
// (platform/trusted_links.h): the file it stands for cannot be used until someone removes it.
#include <filesystem>
#include <optional>
#include <string>

namespace atrium {

// "<link>是一个符号链接，位于他人可写的文件夹中，已拒绝！"
std::string refusedLinkText(const std::filesystem::path& link);

// When the latest file operation of this thread failed for such a link, hands its message to
// the failure handler as an error box (once per link while the process state lives) and returns
// true; false when nothing was refused.
bool reportRefusedLink();
// The same for a link a reader kept (nothing: false).
bool reportRefusedLink(const std::optional<std::filesystem::path>& link);

}  // namespace atrium
