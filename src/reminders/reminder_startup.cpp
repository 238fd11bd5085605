#include "reminders/reminder_startup.h"

#include <QTimer>

#include "company/row_ops.h"
#include "db/db_connection.h"
#include "db/sql_text.h"
#include "reminders/reminder_panel.h"
#include "reminders/reminder_sql.h"

namespace atrium {
namespace {

std::string setting(DbConnection& db, const std::string& item) {
    return readValueByKey(db, "system_info", "项目值", "项目", item);
}

// Whether a row exists; nothing when the count could not be read (the database locked by
// another program, gone), which is no answer: a read that failed never leads to an insert.
std::optional<bool> rowFound(DbConnection& db, const std::string& table,
                             const std::string& condition) {
    const bool found = rowExists(db, table, condition);
    if (!db.lastError().empty()) return std::nullopt;
    return found;
}

// The daily trigger: the stamp of the last start, as the server's date.
void stampToday(DbConnection& db) {
    const std::string stamp = setting(db, "提醒触发日期");
    if (!db.lastError().empty()) return;
    const DateTime now = serverNow(db);
    // Without the server's clock there is no date to stamp.
    if (!db.lastError().empty()) return;
    const std::string today = dateAfterDays(now, 0);
    if (stamp == today) return;
    const std::optional<bool> stamped = rowFound(db, "system_info", "[项目]='提醒触发日期'");
    if (!stamped) return;
    if (*stamped)
        updateRows(db, "system_info", "[项目值]='" + today + "'", "[项目]='提醒触发日期'");
    else
        insertRow(db, "system_info", "([项目],[项目值]) values ('提醒触发日期','" + today + "')");
}

void ensureContactObject(DbConnection& db) {
    const std::optional<bool> present = rowFound(db, "system_dx", "[对象名称]='联系人'");
    if (present.value_or(true)) return;
    const std::string table = readValueByKey(db, "system_dx", "数据表", "对象名称", "联系人");
    if (!db.lastError().empty()) return;
    insertRow(db, "system_dx",
              std::string("([对象编号],[对象名称],[数据表],[分类字段名],") +
                  "[分类设置名],[索引字段名],[流水],[流水位数]) " + "values ('DXTXC','联系人','" +
                  sqlQuote(table) + "','分类码','联系人','联系人编号','1','4')");
}

void ensureAffairForm(DbConnection& db) {
    const std::optional<bool> present = rowFound(db, "setup_biaodan", "[表单名称]='事务'");
    if (present.value_or(true)) return;
    insertRow(db, "setup_biaodan",
              std::string("([表单名称],[表单标题],[表单编号],[流水位数],[码头],") +
                  "[流水],[库],[表],[日期字段],[索引]) " +
                  "values ('事务','事务','SW1001','4','','1','list_js','','添加日期','事务编号')");
}

}  // namespace

std::string startReminders(DbConnection& db, QTimer* timer, const ReminderContext& context,
                           std::optional<int> intervalOverrideMs) {
    stampToday(db);
    ensureContactObject(db);
    ensureAffairForm(db);
    const std::string count = refreshUnreadCount(db, context);
    const int interval = reminderIntervalMs(setting(db, "提醒刷新周期"));
    timer->start(intervalOverrideMs.value_or(interval));
    return count;
}

}  // namespace atrium
