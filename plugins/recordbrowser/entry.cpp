// The record browser plug-in: 打开 lists what its third argument names (a table, a form or a
// report ID) in a modal dialog over the shell's main window, read through the shell's own
// database connection. It uses only the SDK, Qt and the ODBC API, as any plug-in would.
#include <sql.h>

#include <memory>

#include "atrium_sdk.h"
#include "atrium_sdk_qt.h"
#include "browse_target.h"
#include "gbk_text.h"
#include "odbc_reader.h"
#include "record_dialog.h"

// window: the main window; a: the connection handle; b: what to show; c: unused.
// Returns 1 when rows were listed, 0 when the dialog only said why there are none, -1 when no
// window can be shown in this process.
ATRIUM_EXPORT intptr_t 打开(intptr_t window, const char* a, const char* b, const char* c) {
    using namespace recordbrowser;
    if (!atrium_can_show_windows()) return -1;
    // The arguments are the shell's and vanish when we return: take UTF-8 copies now.
    const std::string what = fromGbk(b != nullptr ? b : "");

    auto connection = static_cast<SQLHDBC>(atrium_odbc_connection(a));
    BrowseTarget target;
    Rows rows;
    if (connection == SQL_NULL_HDBC) {
        target = {"记录浏览", {}, "无法使用数据库连接。"};
    } else {
        const OdbcReader db(connection);
        target = resolveTarget(db, what);
        if (!target.sql.empty()) rows = db.query(target.sql, kMaxRows);
    }

    std::unique_ptr<QDialog> dialog(makeRecordDialog(atrium_main_window(window), target, rows));
    dialog->exec();
    return !target.sql.empty() && rows.ok ? 1 : 0;
}
