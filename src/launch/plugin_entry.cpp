/*
 * Loads a plug-in library, finds its entry, calls it once with the three texts and unloads it.
 * Each failure before the call maps to its own negative code.
 */
#include "launch/plugin_entry.h"

#include <type_traits>

#include "platform/dynamic_library.h"

namespace atrium {

intptr_t callPluginEntry(const std::filesystem::path& programDir, std::string_view libraryName,
                         const std::string& entryName, intptr_t owner,
                         const std::optional<std::string>& a, const std::optional<std::string>& b,
                         const std::optional<std::string>& c) {
    DynamicLibrary library = loadLibrary(libraryName, programDir);
    // Every status is handled: a missing file gives -1 and a rejected file -2 before any export
    // lookup.
    switch (library.status()) {
        case LibraryStatus::NotFound:
            return kPluginFileMissing;
        case LibraryStatus::LoadFailed:
            return kPluginLoadFailed;
        case LibraryStatus::Loaded:
            break;
    }
    // The lookup is typed with the function type behind atrium_entry_fn, so `entry` is directly
    // callable.
    auto entry = findExport<std::remove_pointer_t<atrium_entry_fn>>(library, entryName);
    if (entry == nullptr) return kPluginExportMissing;  // `library` unloads on return
    const intptr_t result =
        callEntryWithTexts(entry, owner, a.value_or(""), b.value_or(""), c.value_or(""));
    // Unloaded right after the call; only the entry's return value outlives the library.
    library.unload();
    return result;
}

}  // namespace atrium
