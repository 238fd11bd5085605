/*
 * Calls the fixed product libraries (login, reminder popup, chat end) and any named product
 * library export. loadExport loads the library and finds the export; on any failure it reports a
 * message built by productCallMessage and unloads the library, so callers only check `result`. On
 * success the caller casts the address to the export's type and calls it while the LoadedExport,
 * and with it the library, is still alive.
 */
#include "launch/product_call.h"

#include "atrium_sdk.h"
#include "config/failure.h"
#include "launch/plugin_entry.h"
#include "platform/dynamic_library.h"

namespace atrium {
namespace {

// The library with the export found, or the failure already shown.
struct LoadedExport {
    // Held here so the export address stays valid for as long as the caller keeps this value.
    DynamicLibrary library;
    void* address = nullptr;
    // Called means the export was found and may be called.
    ProductCallResult result = ProductCallResult::Called;
};

LoadedExport loadExport(const std::filesystem::path& programDir, const std::string& libraryName,
                        const std::string& exportName) {
    LoadedExport loaded;
    loaded.library = loadLibrary(libraryName, programDir);
    // Only NotFound counts as a missing library; any other status that is not loaded counts as a
    // load failure.
    if (loaded.library.status() == LibraryStatus::NotFound) {
        loaded.result = ProductCallResult::LibraryMissing;
    } else if (!loaded.library.isLoaded()) {
        loaded.result = ProductCallResult::LoadFailed;
    } else {
        loaded.address = loaded.library.findExport(exportName);
        if (loaded.address == nullptr) loaded.result = ProductCallResult::ExportMissing;
    }
    // The failure is reported here, once, so callers show nothing themselves.
    if (loaded.result != ProductCallResult::Called) {
        // The loader's error text is passed along; productCallMessage uses it only for a load
        // failure.
        reportMessage(
            productCallMessage(loaded.result, libraryName, exportName, loaded.library.error()), 2,
            true);
        loaded.library.unload();
    }
    return loaded;
}

}  // namespace

std::string productCallMessage(ProductCallResult result, const std::string& library,
                               const std::string& exportName, const std::string& detail) {
    switch (result) {
        case ProductCallResult::Called:
            return {};
        case ProductCallResult::LibraryMissing:
            return "找不到组件文件：" + library;
        case ProductCallResult::LoadFailed:
            // With an empty detail this is one line; otherwise the detail follows on a second
            // line.
            return "组件文件无法加载：" + library + (detail.empty() ? "" : "\n" + detail);
        case ProductCallResult::ExportMissing:
            return "组件 " + library + " 中没有入口：" + exportName;
    }
    // Reached only for a value outside the enum's named cases.
    return {};
}

ProductCallResult callProductLibrary(const std::filesystem::path& programDir,
                                     const std::string& library, const std::string& exportName,
                                     intptr_t windowHandle,
                                     const std::string& connectionHandleText) {
    LoadedExport loaded = loadExport(programDir, library, exportName);
    if (loaded.result != ProductCallResult::Called) return loaded.result;
    // The entry's own return value is dropped; the result only says whether the call could be
    // made. The third and fourth texts are empty.
    callEntryWithTexts(reinterpret_cast<atrium_entry_fn>(loaded.address), windowHandle,
                       connectionHandleText, "", "");
    return ProductCallResult::Called;
}

int32_t callLogin(const std::filesystem::path& programDir, int32_t* connectionHandle) {
    LoadedExport loaded = loadExport(programDir, kLoginLibrary, kLoginExport);
    // 0 after a reported failure; otherwise the login export's own return value, and it is handed
    // `connectionHandle` to use.
    if (loaded.result != ProductCallResult::Called) return 0;
    return reinterpret_cast<atrium_login_fn>(loaded.address)(connectionHandle);
}

ProductCallResult callReminderPopup(const std::filesystem::path& programDir,
                                    int32_t connectionHandle) {
    LoadedExport loaded = loadExport(programDir, kReminderPopupLibrary, kReminderPopupExport);
    if (loaded.result != ProductCallResult::Called) return loaded.result;
    // The popup export returns nothing the shell reads, so Called is the only result of a
    // successful load.
    reinterpret_cast<atrium_popup_fn>(loaded.address)(connectionHandle);
    return ProductCallResult::Called;
}

void callEndChat(const std::filesystem::path& programDir) {
    // When the chat library cannot be found at all, this returns silently; only a library that
    // exists but fails to load or lacks the export is reported.
    if (!resolveLibraryPath(kChatLibrary, programDir)) return;
    LoadedExport loaded = loadExport(programDir, kChatLibrary, kChatEndExport);
    if (loaded.result != ProductCallResult::Called) return;
    reinterpret_cast<atrium_notify_fn>(loaded.address)();
}

}  // namespace atrium
