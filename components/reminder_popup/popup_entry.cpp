// reminwin.so: 提醒实时弹窗, the immediate reminder notice. The call returns at once and the
// notice stays open, so this library keeps itself loaded for the rest of the process: the shell
// unloads a library when its call returns, and the notice's code must outlive that.
#include <dlfcn.h>

#include <string>

#include "atrium_sdk.h"
#include "config/process_state.h"
#include "host.h"
#include "reminder_notice.h"
#include "reminder_store.h"
#include "user_account.h"

namespace {

void keepThisLibraryLoaded() {
    static bool kept = false;
    if (kept) return;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&keepThisLibraryLoaded), &info) == 0 || !info.dli_fname)
        return;
    kept = dlopen(info.dli_fname, RTLD_NOW | RTLD_NODELETE) != nullptr;
}

}  // namespace

ATRIUM_EXPORT intptr_t 提醒实时弹窗(int32_t connectionHandle) {
    using namespace atrium::component;
    if (!canShowWindows()) return 0;
    // The library outlives the call that loaded it, so it takes the host's installation at
    // every call rather than once when it was loaded.
    atrium::processState().installationDir = hostInstallationDirectory();
    const SQLHDBC connection = hostConnection(std::to_string(connectionHandle).c_str());
    const std::optional<std::string> account = loggedInAccount();
    if (connection == SQL_NULL_HDBC || !account) return 0;
    const std::optional<int> counted = countDueUnread(connection, *account);
    if (!counted) return 0;
    const int count = *counted;
    if (count == 0) {
        if (ReminderNotice* open = openReminderNotice()) open->close();
        return 0;
    }
    keepThisLibraryLoaded();
    showReminderNotice(connection, *account, count);
    return 0;
}
