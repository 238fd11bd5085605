#pragma once
// The reminder panel of the main window: the count of due unread reminders (with the pop-up
// while it is above zero) and the list of the user's latest reminders. The operations take the
// controls they read and write; the shell connects the panel's events to them.
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace atrium {

class DbConnection;

// What a refresh needs besides the controls; the shell builds it afresh for every event, so
// the account is read anew each time.
struct ReminderContext {
    std::string account;              // loginAccount
    int databaseKind = 0;             // of the connection settings; selects the date delimiter
    std::function<void()> showPopup;  // 提醒实时弹窗 of reminwin.dll with connectionHandle
};

// The number of the user's reminders that are due on the server's clock and not yet received;
// a rejected query counts 0.
int countDueUnreadReminders(DbConnection& db, const ReminderContext& context);

// Shows the count in `label` and calls the pop-up when it is above zero; returns the count as
// decimal text.
std::string refreshUnreadCount(DbConnection& db, QLabel* label, const ReminderContext& context);

// Refills `list` with the first reminders of the user (as many as `limitBox` says; only unread
// ones when `unreadOnly` is ticked).
void refreshReminderList(DbConnection& db, QTreeWidget* list, QCheckBox* unreadOnly,
                         QLineEdit* limitBox, const std::string& account);

}  // namespace atrium
