/*
 * Decides on each call whether the account may keep working on this workstation, using the shared
 * account and online tables. Only a readable state of "正常" leads on to the online row. An online
 * row naming another workstation is taken over only when the enciphered heartbeat is stale on the
 * server's clock. Every path that ends in Continue first rewrites the heartbeat with the server's
 * current time.
 */
#include "online/online_status.h"

#include <optional>

#include <filesystem>

#include "company/error_log.h"
#include "company/row_ops.h"
#include "db/cipher/hex_rc4.h"
#include "db/db_connection.h"
#include "db/sql_text.h"
#include "online/heartbeat.h"

namespace atrium {
namespace {

constexpr char kAccountTable[] = "system_password";
constexpr char kOnlineTable[] = "system_user_zt";

struct Conditions {
    std::string account;  // [登陆名]='L'
    std::string online;   // [帐号]='L' and [是否在线]='Y'
    std::string rows;     // [帐号]='L'
};

// All three conditions embed one sqlQuote result. The online condition also needs [是否在线]='Y', so a
// row marked offline matches the rows condition but not the online one.
Conditions conditionsFor(const std::string& account) {
    const std::string quoted = sqlQuote(account);
    return {"[登陆名]='" + quoted + "'", "[帐号]='" + quoted + "' and [是否在线]='Y'",
            "[帐号]='" + quoted + "'"};
}

// The account state as readValue reads it, told apart from a query the server rejected
// (nothing then): a failed read must not pass for a locked account.
std::optional<std::string> readAccountState(DbConnection& db, const Conditions& c) {
    ResultSet rs =
        db.query("select * from " + std::string(kAccountTable) + " where " + c.account + ";");
    // The connection's error is what marks a rejected query. A state read from a query that
    // succeeded is returned as it is, even when it is not "正常".
    if (!db.lastError().empty()) return std::nullopt;
    rs.first();
    std::string state = rs.readField("帐号状态");
    rs.close();
    return state;
}

void refreshHeartbeat(DbConnection& db, const Conditions& c, const Workstation& w) {
    updateRows(
        db, kAccountTable,
        "[上次获取时间]='" + hexRc4Encrypt(formatDateTime(serverNow(db)), w.storageKey) + "'",
        c.account);
}

void markOnlineHere(DbConnection& db, const Conditions& c, const Workstation& w) {
    updateRows(db, kOnlineTable,
               "[是否在线]='Y',[备注]='" + hexRc4Encrypt(w.address, w.storageKey) + "'", c.rows);
}

}  // namespace

OnlineOutcome checkOnlineStatus(const std::filesystem::path& programDir, DbConnection& db,
                                const std::string& account, const Workstation& w) {
    const Conditions c = conditionsFor(account);
    const std::optional<std::string> state = readAccountState(db, c);
    if (!state) {
        appendErrorLog(programDir, account, accountStateReadFailureText(account));
        return OnlineOutcome::Skipped;
    }
    if (*state != "正常") return OnlineOutcome::Locked;

    if (rowExists(db, kOnlineTable, c.online)) {
        const std::string where =
            hexRc4Decrypt(readValue(db, kOnlineTable, "备注", c.online), w.storageKey);
        // The same address means this workstation already holds the account, so only the heartbeat
        // is renewed.
        if (where == w.address) {
            refreshHeartbeat(db, c, w);
            return OnlineOutcome::Continue;
        }
        // Example: with a heartbeat of 10:00:00 and a server time of 10:05:00, 300 seconds have
        // passed, which is not stale, so the result is Duplicate. At 10:06:30, 390 seconds exceed
        // the 360-second limit and this workstation takes the account over.
        const DateTime heartbeat = parseDateTime(
            hexRc4Decrypt(readValue(db, kAccountTable, "上次获取时间", c.account), w.storageKey));
        if (!heartbeatIsStale(heartbeat, serverNow(db))) return OnlineOutcome::Duplicate;
        // The heartbeat is written before the address. A workstation that checks between the two
        // writes still finds the old address with a fresh heartbeat, so it reports Duplicate
        // instead of taking over too.
        refreshHeartbeat(db, c, w);
        markOnlineHere(db, c, w);
        return OnlineOutcome::Continue;
    }

    // With no online row, an existing row for the account is switched on with this address;
    // otherwise a new one is inserted.
    refreshHeartbeat(db, c, w);
    if (rowExists(db, kOnlineTable, c.rows)) {
        markOnlineHere(db, c, w);
    } else {
        insertRow(db, kOnlineTable,
                  "([帐号],[是否在线],[备注]) values ('" + sqlQuote(account) + "','Y','" +
                      hexRc4Encrypt(w.address, w.storageKey) + "')");
    }
    return OnlineOutcome::Continue;
}

std::string onlineRefusalText(OnlineOutcome outcome, const std::string& account) {
    switch (outcome) {
        case OnlineOutcome::Locked:
            return "对不起，您的帐号已被锁定，谢谢！";
        case OnlineOutcome::Duplicate:
            return "对不起，您的帐号[" + account + "]已在线，不能重复登录，谢谢！";
        case OnlineOutcome::Continue:
        case OnlineOutcome::Skipped:
            break;
    }
    // Continue, Skipped and any value outside the enum all give the empty text.
    return {};
}

std::string accountStateReadFailureText(const std::string& account) {
    return "对数据表system_password读帐号[" + account + "]状态时操作错误！在线检查推迟到下次";
}

}  // namespace atrium
