#pragma once
// checkOnlineStatus: the account lock and the duplicate-login guard, run at the end of the main
// window's start-up and at every tick of its heartbeat timer. Every workstation of the
// installation takes part through the same two tables, so the texts written are fixed:
//   system_password  [帐号状态] "正常" = usable; [上次获取时间] = ciphered server time of the
//                    last heartbeat ("2024-03-05 07:08:09")
//   system_user_zt   [帐号], [是否在线] "Y"/"N", [备注] = ciphered workstation address
// The check never ends the program itself: it tells the caller what it found, and the caller
// shows onlineRefusalText and ends the program.
#include <filesystem>
#include <string>

#include "online/workstation.h"

namespace atrium {

class DbConnection;

enum class OnlineOutcome {
    Continue,   // the account is online here now; the user goes on working
    Skipped,    // the account state could not be read (lost connection): nothing was checked
                // or written; the next tick tries again
    Locked,     // the account state is not "正常" (or the account has no row)
    Duplicate,  // the account is online at another workstation with a fresh heartbeat
};

// True for the outcomes after which the program ends.
inline bool endsProgram(OnlineOutcome outcome) {
    return outcome == OnlineOutcome::Locked || outcome == OnlineOutcome::Duplicate;
}

// Runs the protocol for `account` on `db` as `workstation`. Writes go through the row
// operations (a failed write is logged and shown there; the check goes on with its next step).
// An unreadable account state goes to the error log of the installation in `programDir`.
OnlineOutcome checkOnlineStatus(const std::filesystem::path& programDir, DbConnection& db,
                                const std::string& account, const Workstation& workstation);

// The message the user sees before the program ends ("" for the outcomes that go on).
std::string onlineRefusalText(OnlineOutcome outcome, const std::string& account);

// What the error log gets when the account state could not be read.
std::string accountStateReadFailureText(const std::string& account);

}  // namespace atrium
