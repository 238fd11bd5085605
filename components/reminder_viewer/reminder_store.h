#pragma once
// The logged-in user's reminders (list_tx with the user's row of list_tx_js) on a borrowed ODBC
// connection: reading them, telling which are due, counting and marking them received.
//
// Due means what the shell's unread count means, and the statements here use its condition on
// the server's clock: the reminder's date is not after the server's date and its time not after
// the server's date-time. So the viewer's and the pop-up's unread figures are the panel's.
#include <sql.h>

#include <optional>
#include <string>
#include <vector>

#include "db/datetime.h"

namespace atrium::component {

struct Reminder {
    std::string number;     // [提醒编号]
    std::string title;      // [提醒标题]
    std::string text;       // [提醒内容]
    std::string initiator;  // [发起人]
    DateTime date;          // [提醒日期]
    DateTime time;          // [提醒时间]
    bool received = false;  // [接收状态] is "Y" for this user (reminder_receipt.h)
    bool due = false;       // due on the server's clock (false while the clock is unknown)
};

// Every reminder addressed to `account`, the unread ones first, each group latest first.
std::vector<Reminder> loadReminders(SQLHDBC connection, const std::string& account);

// The server's clock ("select now()"); nothing when it gives no readable time.
std::optional<DateTime> serverTime(SQLHDBC connection);

// The condition on list_tx of a reminder due at `now`, as the shell's unread count writes it.
std::string dueCondition(const DateTime& now);

// How many of `reminders` are due and not yet received.
int dueUnreadCount(const std::vector<Reminder>& reminders);
// How many are not yet due and not yet received.
int notYetDueCount(const std::vector<Reminder>& reminders);

// The number of `account`'s due reminders not yet received, counted by the database in one
// statement; nothing when the server's clock or the count could not be read.
std::optional<int> countDueUnread(SQLHDBC connection, const std::string& account);

// Marks one reminder received for `account` ([接收状态] "Y", [接收时间] the server time when
// known). False when the statement failed.
bool markReceived(SQLHDBC connection, const std::string& account, const std::string& number,
                  const std::optional<DateTime>& now);

// Marks every due unread reminder of `account` received (those without any [接收状态] too), in
// one statement; returns how many were marked.
int markAllDueReceived(SQLHDBC connection, const std::string& account);

}  // namespace atrium::component
