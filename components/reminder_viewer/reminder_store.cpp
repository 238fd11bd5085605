/*
 * Reads and updates reminders through SQL built as text on a borrowed connection. Each statement
 * that depends on whether a reminder is due first reads the server's clock with serverTime and
 * builds dueCondition from it, so the client's clock is never used. loadReminders lets the
 * database judge unread and due for every row. countDueUnread and markAllDueReceived each put the
 * same conditions into one statement. allRows reads every result here and converts each field from
 * GBK to UTF-8.
 */
#include "reminder_store.h"

#include <sqlext.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "company/reminder_receipt.h"
#include "db/odbc_statement.h"
#include "db/sql_text.h"
#include "text/gbk.h"

namespace atrium::component {
namespace {

// Returns the rows fetched until the first failed fetch; a failed statement or one without result
// columns gives an empty list, so empty stands both for failure and for no rows.
std::vector<std::vector<std::string>> allRows(SQLHDBC connection, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    OdbcStatement statement(connection);
    if (!statement.run(sql)) return rows;
    SQLSMALLINT columns = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(statement.get(), &columns)) || columns <= 0) return rows;
    while (SQL_SUCCEEDED(SQLFetch(statement.get()))) {
        std::vector<std::string> fields;
        // ODBC columns count from 1; every column is read whole as character data, so numbers and
        // dates arrive as text too.
        for (SQLSMALLINT position = 1; position <= columns; ++position)
            fields.push_back(gbkToUtf8(readWholeColumn(statement.get(), position, SQL_C_CHAR)));
        rows.push_back(std::move(fields));
    }
    return rows;
}

// The fields are ordered by significance, so comparing the tuples compares the times: a later year
// wins before the month is looked at, and so on down to seconds.
auto timeOrder(const DateTime& t) {
    return std::make_tuple(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

std::string recipientCondition(const std::string& account) {
    return "list_tx_js.[提醒用户]='" + sqlQuote(account) + "'";
}

}  // namespace

std::string dueCondition(const DateTime& now) {
    return "list_tx.[提醒日期]<='" + dateAfterDays(now, 0) + "' and list_tx.[提醒时间]<='" +
           formatDateTime(now) + "'";
}

std::vector<Reminder> loadReminders(SQLHDBC connection, const std::string& account) {
    const std::optional<DateTime> now = serverTime(connection);
    // Without a server clock every row is loaded as not due, so the viewer shows unreceived
    // reminders as not yet due rather than unread.
    const std::string due =
        now ? "case when " + dueCondition(*now) + " then 'Y' else 'N' end" : "'N'";
    // The database tells which are unread by the condition the counts use, so a state the
    // server compares in its own way (letter case, trailing blanks) is read the way it counts.
    const auto rows =
        allRows(connection,
                "select list_tx.[提醒编号],list_tx.[提醒标题],list_tx.[提醒内容],list_tx.[发起人],"
                "list_tx.[提醒日期],list_tx.[提醒时间],case when " +
                    std::string(kUnreadReceipt) + " then 'N' else 'Y' end," + due +
                    " from list_tx,list_tx_js where list_tx.[提醒编号]=list_tx_js.[提醒编号] and " +
                    recipientCondition(account) + " order by list_tx.[ID]");
    std::vector<Reminder> reminders;
    for (const auto& r : rows) {
        // Rows with fewer than the eight selected columns are skipped.
        if (r.size() < 8) continue;
        // Column 6 is 'N' when the unread condition holds, so received is true only for 'Y';
        // column 7 is 'Y' only when the row is due.
        reminders.push_back({r[0], r[1], r[2], r[3], parseDateTime(r[4]), parseDateTime(r[5]),
                             r[6] == "Y", r[7] == "Y"});
    }
    // Unread reminders come first, then the latest [提醒时间] first within each group; stable_sort
    // keeps the query's list_tx.[ID] order among equal times.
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
    // A time that parseDateTime could not read counts as no clock at all.
    if (now == kUnreadableDateTime) return std::nullopt;
    return now;
}

int dueUnreadCount(const std::vector<Reminder>& reminders) {
    return static_cast<int>(std::count_if(reminders.begin(), reminders.end(),
                                          [](const Reminder& r) { return !r.received && r.due; }));
}

int notYetDueCount(const std::vector<Reminder>& reminders) {
    return static_cast<int>(std::count_if(reminders.begin(), reminders.end(),
                                          [](const Reminder& r) { return !r.received && !r.due; }));
}

std::optional<int> countDueUnread(SQLHDBC connection, const std::string& account) {
    const std::optional<DateTime> now = serverTime(connection);
    // Without a clock the result is nothing rather than 0, so a caller can keep its last figure.
    if (!now) return std::nullopt;
    const auto rows = allRows(
        connection,
        "select count(list_tx.[ID]) from list_tx , list_tx_js where list_tx.[提醒编号]= "
        "list_tx_js.[提醒编号] and " +
            recipientCondition(account) + " and " + kUnreadReceipt + " and " + dueCondition(*now));
    if (rows.empty() || rows.front().empty()) return std::nullopt;
    // strtol turns a field that is not a number into 0.
    return static_cast<int>(std::strtol(rows.front().front().c_str(), nullptr, 10));
}

bool markReceived(SQLHDBC connection, const std::string& account, const std::string& number,
                  const std::optional<DateTime>& now) {
    std::string set = "[接收状态]='Y'";
    // When the time is unknown, only the state is set and [接收时间] is left as it was.
    if (now) set += ",[接收时间]='" + formatDateTime(*now) + "'";
    OdbcStatement statement(connection);
    // The statement changes only this reminder's row for this account in list_tx_js.
    return statement.run("update list_tx_js set " + set + " where [提醒编号]='" + sqlQuote(number) +
                         "' and [提醒用户]='" + sqlQuote(account) + "'");
}

int markAllDueReceived(SQLHDBC connection, const std::string& account) {
    const std::optional<DateTime> now = serverTime(connection);
    // Without a clock nothing is marked, and 0 is returned just as when no reminder is due.
    if (!now) return 0;
    OdbcStatement statement(connection);
    if (!statement.run(
            "update list_tx_js set [接收状态]='Y',[接收时间]='" + formatDateTime(*now) +
            "' where " + recipientCondition(account) + " and " + kUnreadReceipt +
            " and list_tx_js.[提醒编号] in (select list_tx.[提醒编号] from list_tx where " +
            dueCondition(*now) + ")"))
        return 0;
    SQLLEN marked = 0;
    // A row count that the driver cannot give, or gives as negative, is reported as 0 marked.
    if (!SQL_SUCCEEDED(SQLRowCount(statement.get(), &marked)) || marked < 0) return 0;
    return static_cast<int>(marked);
}

}  // namespace atrium::component
