/*
 * Builds the SQL text for the reminder list and the due-unread count, and turns the refresh-period
 * setting into a timer interval.
 */
#include "reminders/reminder_sql.h"

#include <cmath>
#include <limits>

#include "company/reminder_receipt.h"
#include "db/sql_text.h"
#include "text/number.h"

namespace atrium {

std::string reminderListQuery(const std::string& account, bool unreadOnly,
                              const std::string& limitText) {
    // The account passes through sqlQuote before it is inlined, and the unread condition is added
    // only when asked for. `limitText` goes in bare after "limit".
    return "select list_tx.* from list_tx,list_tx_js where "
           "list_tx.[提醒编号]=list_tx_js.[提醒编号] and list_tx_js.[提醒用户]='" +
           sqlQuote(account) + "'" + (unreadOnly ? std::string(" and ") + kUnreadReceipt : "") +
           " order by list_tx.[ID] limit " + limitText + " offset 0";
}

std::string dueUnreadCountQuery(const std::string& account, const std::string& today,
                                const std::string& stamp, const std::string& q) {
    // `q` wraps both `today` and `stamp`, so one delimiter serves whichever database kind the
    // caller picked it for.
    return "select count(list_tx.[ID]) from list_tx , list_tx_js where "
           "list_tx.[提醒编号]= list_tx_js.[提醒编号] and list_tx_js.[提醒用户]='" +
           sqlQuote(account) + "' and " + kUnreadReceipt + " and list_tx.[提醒日期]<=" + q + today +
           q + " and list_tx.[提醒时间]<=" + q + stamp + q + ";";
}

int reminderIntervalMs(const std::string& periodText) {
    const float period = static_cast<float>(readNumber(periodText));
    // Written as a negated comparison so that NaN from unreadable text also falls back to the
    // default, not only zero and negative values.
    if (!(period > 0.0000001f)) return kDefaultReminderIntervalMs;
    // Worked examples: "1.5" gives 90000 ms; "0.01" gives 600, which is raised to 1000 below; a
    // period of 1e6 minutes gives 6e10, which is capped at INT_MAX.
    const double ms = std::trunc(static_cast<double>(period) * 60000.0);
    if (ms > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    // A period of a few milliseconds (or none) would keep the timer firing without pause.
    if (ms < kShortestReminderIntervalMs) return kShortestReminderIntervalMs;
    return static_cast<int>(ms);
}

}  // namespace atrium
