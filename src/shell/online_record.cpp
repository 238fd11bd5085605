/*
 * Checks whether the logged-in account may stay online, ending the program when the check refuses
 * it, then repeats the check on the window's timer.
 */
#include "shell/online_record.h"

#include <QTimer>

#include "config/program_end.h"
#include "dialogs/message_box.h"
#include "main_window/main_window.h"
#include "online/online_status.h"
#include "shell/shell_session.h"

namespace atrium {
namespace {

void checkAndEndWhenRefused(ShellSession& s, const std::string& account) {
    const OnlineOutcome outcome =
        checkOnlineStatus(s.programDir, s.db, account, thisWorkstation(s.programDir));
    // Only an outcome that endsProgram reports as fatal shows a message; any other outcome returns
    // silently.
    if (!endsProgram(outcome)) return;
    showMessage(onlineRefusalText(outcome, account), kInformation, false);
    // Nothing of the running start-up or tick may go on for a refused account.
    endProgram(0);
}

}  // namespace

void registerOnlineRecord(ShellSession& s) {
    checkAndEndWhenRefused(s, s.user.account);
    // Set only after the first check has passed, so leaveSession marks the account offline only
    // for a session that has been recorded online.
    s.onlineRecorded = true;
    QTimer* timer = s.window->onlineCheckTimer();
    QObject::connect(timer, &QTimer::timeout, s.window,
                     [&s] { checkAndEndWhenRefused(s, s.user.account); });
    // A positive test interval replaces the 300000 ms heartbeat; zero or a negative value keeps
    // the heartbeat.
    timer->start(s.testTimerIntervalMs > 0 ? s.testTimerIntervalMs : kHeartbeatIntervalMs);
}

}  // namespace atrium
