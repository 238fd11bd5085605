// kavelba.so: 数据备份恢复, backup and restore of the embedded database.
#include "atrium_sdk.h"
#include "backup_dialog.h"
#include "database_backup.h"
#include "dialogs/message_box.h"
#include "host.h"

// Entry that opens the backup dialog for the host's installation. It applies the unattended-run
// settings first and returns at once when the host can show no windows. When the connection
// settings cannot be read, or name a database server, it shows a message instead of the dialog.
// Only an embedded database reaches the modal dialog, which is parented to the widget of the
// handed window (nullptr when unknown). The entry returns 0 on every path.
ATRIUM_EXPORT intptr_t 数据备份恢复(intptr_t window, const char*, const char*, const char*) {
    using namespace atrium;
    component::followUnattendedRun();
    if (!component::canShowWindows()) return 0;
    const std::filesystem::path dir = component::hostInstallationDirectory();
    const InstallationDatabase database = installationDatabase(dir);
    switch (database.kind) {
        case InstallationDatabase::Kind::Unreadable:
            showMessage("数据库连接设置文件无法读取，不能备份！", kError, true);
            return 0;
        case InstallationDatabase::Kind::Server:
            showMessage(
                "本系统使用的是数据库服务器，请用数据库服务器自带的工具备份与恢复数据"
                "（例如 pg_dump 或 mysqldump），或与管理员联系。",
                kInformation, true);
            return 0;
        case InstallationDatabase::Kind::Embedded:
            break;
    }
    BackupDialog dialog(database.file, backupFolder(dir), component::windowFromHandle(window));
    dialog.exec();
    return 0;
}
