#include "shell/online_record.h"

#include <QTimer>
#include <cstdlib>

#include "app/message.h"
#include "config/records.h"
#include "online/online_status.h"
#include "shell/main_window.h"
#include "shell/shell_session.h"

namespace atrium {
namespace {

void checkAndEndWhenRefused(ShellSession& s, const std::string& account) {
    const OnlineOutcome outcome = checkOnlineStatus(s.db, account, thisWorkstation(s.programDir));
    if (!endsProgram(outcome)) return;
    showMessage(onlineRefusalText(outcome, account), kInformation, false);
    std::exit(0);
}

}  // namespace

void registerOnlineRecord(ShellSession& s) {
    checkAndEndWhenRefused(s, readUserInfo(s.programDir).loginAccount);
    QTimer* timer = s.window->controls().时钟3;
    QObject::connect(timer, &QTimer::timeout, s.window,
                     [&s] { checkAndEndWhenRefused(s, readUserInfo(s.programDir).loginAccount); });
    timer->start(s.testTimerIntervalMs > 0 ? s.testTimerIntervalMs : kHeartbeatIntervalMs);
}

}  // namespace atrium
