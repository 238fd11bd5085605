#pragma once
// The module launcher: a module (ModuleRef) is looked up in system_kavelno, which names the
// plug-in library, its entry and the module's third and fourth argument; the entry is called
// with the main window, the connection handle text and those two texts. Every navigation
// surface (trees, module and report lists, flow buttons) starts modules this way.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "company/module_ref.h"

namespace atrium {

class DbConnection;

// What system_kavelno says about a module: the library (relative to the installation
// directory, as stored in 库文件名), the entry (函数名称) and the texts of 第三参数 and 第四参数.
// All empty when the module has no row.
struct ModuleBinding {
    std::string libraryName;
    std::string entryName;
    std::string third;
    std::string fourth;

    friend bool operator==(const ModuleBinding&, const ModuleBinding&) = default;
};

// The lookup statement of a module; name and id stand quoted.
std::string moduleLookupSql(const ModuleRef& ref);

// The binding of the module's row; of several rows the last one read wins.
ModuleBinding readModuleBinding(DbConnection& db, const ModuleRef& ref);

// Starts the module: reads its binding, lets pending window events run once, then calls the
// entry of its library in the installation in `programDir` with `owner` (the main window's handle),
// `first` (the decimal connection handle, "" when absent) and the third and fourth texts. An
// override that is given replaces the module's own text even when it is empty. Nothing is shown on
// any failure; the result is callPluginEntry's (plugin_entry.h), for callers that want to know.
intptr_t launchModule(const std::filesystem::path& programDir, DbConnection& db,
                      const ModuleRef& ref, intptr_t owner,
                      std::optional<std::string> first = std::nullopt,
                      std::optional<std::string> thirdOverride = std::nullopt,
                      std::optional<std::string> fourthOverride = std::nullopt);

// launchModule for a request made by a navigation surface (its module and overrides).
intptr_t launchRequest(const std::filesystem::path& programDir, DbConnection& db,
                       const LaunchRequest& request, intptr_t owner,
                       std::optional<std::string> first = std::nullopt);

}  // namespace atrium
