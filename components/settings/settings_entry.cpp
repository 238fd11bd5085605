// info.so: 个人设置, the logged-in user's own settings (his password), on the shell's
// connection; the installation's connection settings say whether the password is the server's.
#include "atrium_sdk.h"
#include "borrowed_connection.h"
#include "company/open_connection.h"
#include "config/installation_files.h"
#include "dialogs/message_box.h"
#include "host.h"
#include "settings_dialog.h"

ATRIUM_EXPORT intptr_t 个人设置(intptr_t window, const char* connectionHandle, const char*,
                                const char*) {
    using namespace atrium;
    component::followUnattendedRun();
    if (!component::canShowWindows()) return 0;
    component::BorrowedConnection db(component::hostConnection(connectionHandle));
    if (!db.isOpen()) {
        showMessage("没有可用的数据库连接，不能修改个人设置！", kError, true);
        return 0;
    }
    const std::filesystem::path dir = component::hostInstallationDirectory();
    const SealedFileRead user = loadInstallationFile(dir, userInfoSpec());
    if (user.status != SealedFileStatus::Ok) {
        showMessage("用户信息文件无法读取，不能修改个人设置！", kError, true);
        return 0;
    }
    // Read as the shell read it, without ending the program on a bad file.
    const ConnectionFileRead connection = readConnectionFile(dir);
    if (connection.status != SealedFileStatus::Ok) {
        showMessage("连接设置文件无法读取，不能修改个人设置！", kError, true);
        return 0;
    }
    std::optional<ServerPasswordPlace> server;
    ConnectionSettings settings = decipherConnectionSettings(dir, connection.ciphered);
    if (signsInPersons(settings)) server = ServerPasswordPlace{std::move(settings), dir};
    PersonalSettingsDialog dialog(db, userInfoFrom(user.values).loginAccount, std::move(server),
                                  component::windowFromHandle(window));
    dialog.exec();
    return 0;
}
