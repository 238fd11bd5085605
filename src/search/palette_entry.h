#pragma once
// One thing the search palette can open: its name, where it sits in the window, its icon, and
// how it opens (the very handler of the tree, list or button it comes from).
#include <QIcon>
#include <functional>
#include <optional>
#include <string>

namespace atrium {

struct PaletteEntry {
    std::string name;
    std::string place;                    // "采购管理 › 业务操作", "我的报表", ...
    std::optional<std::string> moduleId;  // decimal; unknown for flow buttons
    QIcon icon;
    std::function<void()> open;
};

// The key under which the palette counts the uses of an entry.
std::string usageKeyOf(const PaletteEntry& entry);

}  // namespace atrium
