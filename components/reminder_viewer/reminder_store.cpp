#include "reminder_store.h"

#include <sqlext.h>

#include <algorithm>
#include <tuple>

#include "db/odbc_statement.h"
#include "db/sql_text.h"
#include "text/gbk.h"

namespace atrium::component {
namespace {

std::vector<std::vector<std::string>> allRows(SQLHDBC connection, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    OdbcStatement statement(connection);
    if (!statement.run(sql)) return rows;
    SQLSMALLINT columns = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(statement.get(), &columns)) || columns <= 0) return rows;
    while (SQL_SUCCEEDED(SQLFetch(statement.get()))) {
        std::vector<std::string> fields;
        for (SQLSMALLINT position = 1; position <= columns; ++position)
            fields.push_back(gbkToUtf8(readWholeColumn(statement.get(), position, SQL_C_CHAR)));
        rows.push_back(std::move(fields));
    }
    return rows;
}

auto timeOrder(const DateTime& t) {
    return std::make_tuple(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

}  // namespace

std::vector<Reminder> loadReminders(SQLHDBC connection, const std::string& account) {
    const auto rows = allRows(
        connection,
        "select list_tx.[提醒编号],list_tx.[提醒标题],list_tx.[提醒内容],list_tx.[发起人],"
        "list_tx.[提醒日期],list_tx.[提醒时间],list_tx_js.[接收状态] from list_tx,list_tx_js "
        "where list_tx.[提醒编号]=list_tx_js.[提醒编号] and list_tx_js.[提醒用户]='" +
            sqlQuote(account) + "' order by list_tx.[ID]");
    std::vector<Reminder> reminders;
    for (const auto& r : rows) {
        if (r.size() < 7) continue;
        reminders.push_back(
            {r[0], r[1], r[2], r[3], parseDateTime(r[4]), parseDateTime(r[5]), r[6] == "Y"});
    }
    std::stable_sort(reminders.begin(), reminders.end(), [](const Reminder& a, const Reminder& b) {
        if (a.received != b.received) return !a.received;
        return timeOrder(a.time) > timeOrder(b.time);
    });
    return reminders;
}

std::optional<DateTime> serverTime(SQLHDBC connection) {
    const auto rows = allRows(connection, "select now()");
    if (rows.empty() || rows.front().empty()) return std::nullopt;
    const DateTime now = parseDateTime(rows.front().front());
    if (now == kUnreadableDateTime) return std::nullopt;
    return now;
}

bool isDue(const Reminder& reminder, const DateTime& now) {
    const DateTime today{now.year, now.month, now.day, 0, 0, 0};
    const DateTime day{reminder.date.year, reminder.date.month, reminder.date.day, 0, 0, 0};
    return timeOrder(day) <= timeOrder(today) && timeOrder(reminder.time) <= timeOrder(now);
}

int dueUnreadCount(const std::vector<Reminder>& reminders, const DateTime& now) {
    return static_cast<int>(
        std::count_if(reminders.begin(), reminders.end(),
                      [&](const Reminder& r) { return !r.received && isDue(r, now); }));
}

bool markReceived(SQLHDBC connection, const std::string& account, const std::string& number,
                  const std::optional<DateTime>& now) {
    std::string set = "[接收状态]='Y'";
    if (now) set += ",[接收时间]='" + formatDateTime(*now) + "'";
    OdbcStatement statement(connection);
    return statement.run("update list_tx_js set " + set + " where [提醒编号]='" + sqlQuote(number) +
                         "' and [提醒用户]='" + sqlQuote(account) + "'");
}

int markAllDueReceived(SQLHDBC connection, const std::string& account) {
    const std::optional<DateTime> now = serverTime(connection);
    if (!now) return 0;
    int marked = 0;
    for (const Reminder& r : loadReminders(connection, account))
        if (!r.received && isDue(r, *now) && markReceived(connection, account, r.number, now))
            ++marked;
    return marked;
}

}  // namespace atrium::component
