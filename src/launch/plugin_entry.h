#pragma once
// The plug-in entry call (Windows: LoadLibraryA, GetProcAddress, CallWindowProcA, FreeLibrary).
// A plug-in library is loaded from the installation directory for one call of its entry and
// unloaded as soon as the entry returns.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "atrium_sdk.h"
#include "text/gbk.h"

namespace atrium {

// What callPluginEntry gives when the entry could not be called.
inline constexpr intptr_t kPluginFileMissing = -1;    // no library file (or a refused name)
inline constexpr intptr_t kPluginLoadFailed = -2;     // the loader rejected the file
inline constexpr intptr_t kPluginExportMissing = -3;  // the library lacks the entry

// Loads `libraryName` (relative to the installation in `programDir`, named the Windows way:
// "plugins\sales.dll" finds plugins/sales.so), calls its export `entryName` with the window
// handle and GBK copies of a, b and c (an absent text is ""), unloads the library and returns
// what the entry returned, or one of the codes above. A name that is empty, absolute or holds a
// ".." part counts as a missing file: plug-ins come from the installation only.
intptr_t callPluginEntry(const std::filesystem::path& programDir, std::string_view libraryName,
                         const std::string& entryName, intptr_t owner,
                         const std::optional<std::string>& a = std::nullopt,
                         const std::optional<std::string>& b = std::nullopt,
                         const std::optional<std::string>& c = std::nullopt);

// Calls an entry with NUL-terminated GBK copies of three UTF-8 texts. The copies belong to the
// shell and live exactly until the entry has returned. Shared by plug-ins and product libraries.
inline intptr_t callEntryWithTexts(atrium_entry_fn entry, intptr_t window, std::string_view a,
                                   std::string_view b, std::string_view c) {
    const std::string gbkA = utf8ToGbk(a), gbkB = utf8ToGbk(b), gbkC = utf8ToGbk(c);
    return entry(window, gbkA.c_str(), gbkB.c_str(), gbkC.c_str());
}

}  // namespace atrium
