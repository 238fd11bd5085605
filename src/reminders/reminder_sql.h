#pragma once
// The statements and numbers of the reminder panel, as plain functions.
#include <string>

namespace atrium {

// The user's reminders in ascending ID, the first `limitText` of them; with `unreadOnly` only
// those not yet received. `limitText` stands outside quotes: the caller passes digits only.
std::string reminderListQuery(const std::string& account, bool unreadOnly,
                              const std::string& limitText);

// Counts the user's unread reminders whose date is not after `today` ("2024-3-5") and whose
// time is not after `stamp` ("2024-03-05 07:08:09"), both between `delimiter`s.
std::string dueUnreadCountQuery(const std::string& account, const std::string& today,
                                const std::string& stamp, const std::string& delimiter);

// The refresh interval of the reminder timer from the setting "提醒刷新周期" (minutes, a decimal
// number held in single precision): period × 60000 truncated to whole milliseconds; an absent,
// empty, unreadable, zero or negative period counts as 5 minutes; a period that gives less than
// one second gives one second.
int reminderIntervalMs(const std::string& periodText);

inline constexpr int kDefaultReminderIntervalMs = 300000;
inline constexpr int kShortestReminderIntervalMs = 1000;

}  // namespace atrium
