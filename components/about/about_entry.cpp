// kavelrsa.so: AboutUs, the about box.
#include "about_dialog.h"
#include "atrium_sdk.h"
#include "config/installation_files.h"
#include "host.h"

// Returns 0 on every path, whether or not the box was shown.
ATRIUM_EXPORT intptr_t AboutUs(intptr_t window, const char*, const char*, const char*) {
    using namespace atrium;
    // When windows cannot be shown, it returns before reading any installation file.
    if (!component::canShowWindows()) return 0;
    std::string title, subtitle;
    SealedFileRead system =
        loadInstallationFile(component::hostInstallationDirectory(), systemInfoSpec());
    // Any status other than Ok leaves both strings empty, and aboutText then uses its built-in
    // name.
    if (system.status == SealedFileStatus::Ok) {
        SystemInfo info = systemInfoFrom(std::move(system.values));
        title = info.title;
        subtitle = info.subtitle;
    }
    AboutDialog dialog(aboutText(title, subtitle), component::windowFromHandle(window));
    dialog.exec();
    return 0;
}
