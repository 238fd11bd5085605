#pragma once
// The reminder panel of the main window: the count of due unread reminders (with the pop-up
// while it is above zero) and the list of the user's latest reminders. The count goes to the
// panel through the context, the list is filled into the panel's list with the panel's choices;
// the shell connects the panel's events to them.
#include <functional>
#include <string>

class QTreeWidget;

namespace atrium {

class DbConnection;

// What a refresh needs besides the controls; the shell builds it afresh for every event, so
// the account is read anew each time.
struct ReminderContext {
    std::string account;              // loginAccount
    int databaseKind = 0;             // of the connection settings; selects the date delimiter
    std::function<void()> showPopup;  // 提醒实时弹窗 of reminwin.dll with connectionHandle
    std::function<void(const std::string&)> showCount;  // the count as the panel shows it
};

// The number of the user's reminders that are due on the server's clock and not yet received;
// a rejected query counts 0.
int countDueUnreadReminders(DbConnection& db, const ReminderContext& context);

// Shows the count (showCount) and then calls the pop-up when it is above zero; returns the count
// as decimal text.
std::string refreshUnreadCount(DbConnection& db, const ReminderContext& context);

// Refills `list` with the first reminders of the user: as many as `shownCount` says (the text of
// the panel's box), only unread ones when `unreadOnly`.
void refreshReminderList(DbConnection& db, QTreeWidget* list, bool unreadOnly,
                         const std::string& shownCount, const std::string& account);

}  // namespace atrium
