#pragma once
// The logged-in user's reminders (list_tx with the user's row of list_tx_js) on a borrowed ODBC
// connection: reading them, telling which are due, and marking them received.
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
    bool received = false;  // [接收状态] is exactly "Y" for this user
};

// Every reminder addressed to `account`, the unread ones first, each group latest first.
std::vector<Reminder> loadReminders(SQLHDBC connection, const std::string& account);

// The server's clock ("select now()"); nothing when it gives no readable time.
std::optional<DateTime> serverTime(SQLHDBC connection);

// Due at `now`: its date is not after today and its time not after now.
bool isDue(const Reminder& reminder, const DateTime& now);

// How many of `reminders` are due at `now` and not yet received.
int dueUnreadCount(const std::vector<Reminder>& reminders, const DateTime& now);

// Marks one reminder received for `account` ([接收状态] "Y", [接收时间] the server time when
// known). False when the statement failed.
bool markReceived(SQLHDBC connection, const std::string& account, const std::string& number,
                  const std::optional<DateTime>& now);

// Marks every due unread reminder of `account` received; returns how many were marked.
int markAllDueReceived(SQLHDBC connection, const std::string& account);

}  // namespace atrium::component
