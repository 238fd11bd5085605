/*
 * Counts the user's due, not-yet-received reminders against the database server's clock, pushes
 * that count to the panel through the context's callbacks, and refills the reminder list. Each
 * call builds its SQL text through the reminder_sql functions and runs it on the given connection.
 */
#include "reminders/reminder_panel.h"

#include "company/row_ops.h"
#include "db/db_connection.h"
#include "navigation/list_fill.h"
#include "navigation/management_tree.h"
#include "navigation/reminder_limit.h"
#include "reminders/reminder_sql.h"
#include "text/number.h"

namespace atrium {

int countDueUnreadReminders(DbConnection& db, const ReminderContext& context) {
    // The date and the stamp compared below both come from this one server reading, not from the
    // local clock.
    const DateTime now = serverNow(db);
    // Without the server's clock there is nothing to count against.
    if (!db.lastError().empty()) return 0;
    const std::string query =
        dueUnreadCountQuery(context.account, dateAfterDays(now, 0), formatDateTime(now),
                            dateDelimiter(context.databaseKind));
    // The count query yields a single row, so its first field is the whole answer.
    ResultSet rs = db.query(query);
    rs.first();
    const std::string count = rs.readField(1);
    rs.close();
    return static_cast<int>(readWholeNumber(count));
}

std::string refreshUnreadCount(DbConnection& db, const ReminderContext& context) {
    const int count = countDueUnreadReminders(db, context);
    const std::string text = std::to_string(count);
    if (context.showCount) context.showCount(text);
    // The pop-up is called only after the count has been shown, and only when the count is
    // nonzero.
    if (count != 0 && context.showPopup) context.showPopup();
    return text;
}

void refreshReminderList(DbConnection& db, QTreeWidget* list, bool unreadOnly,
                         const std::string& shownCount, const std::string& account) {
    std::string query = reminderListQuery(account, unreadOnly, reminderLimitText(shownCount));
    fillListFromQuery(db, list, account, query, 24);
}

}  // namespace atrium
