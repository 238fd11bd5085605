// kaveldoas.so: 提醒查看, the reminder viewer, modal over the main window on the shell's
// connection.
#include "dialogs/message_box.h"
#include "atrium_sdk.h"
#include "borrowed_connection.h"
#include "host.h"
#include "reminder_viewer_dialog.h"
#include "user_account.h"

ATRIUM_EXPORT intptr_t 提醒查看(intptr_t window, const char* connectionHandle, const char*,
                                const char*) {
    using namespace atrium;
    // Where no window can be shown, the entry does nothing; it returns 0 on every path.
    if (!component::canShowWindows()) return 0;
    const SQLHDBC connection = component::hostConnection(connectionHandle);
    const std::optional<std::string> account = component::loggedInAccount();
    // The dialog needs both the shell's connection and this user's account, so either one missing
    // ends with an error box.
    if (connection == SQL_NULL_HDBC || !account) {
        showMessage("没有可用的数据库连接或用户信息，不能查看提醒！", kError, true);
        return 0;
    }
    component::ReminderViewerDialog dialog(connection, *account,
                                           component::windowFromHandle(window));
    dialog.exec();
    return 0;
}
