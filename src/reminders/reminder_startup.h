#pragma once
// startReminders: run once during the main window's start-up. Keeps the once-a-day stamp
// "提醒触发日期" in system_info, makes sure the business object "联系人" and the document form
// "事务" exist, shows the first unread count and starts the refresh timer with the period of
// "提醒刷新周期". The stamp and the two rows are written only after reads that succeeded: a
// database that could not be read gets no write from here.
#include <optional>
#include <string>

class QTimer;

namespace atrium {

class DbConnection;
struct ReminderContext;

// Returns the first count as decimal text. `intervalOverrideMs`, when given, replaces the
// configured interval (unattended test runs only).
std::string startReminders(DbConnection& db, QTimer* timer, const ReminderContext& context,
                           std::optional<int> intervalOverrideMs = std::nullopt);

}  // namespace atrium
