#include "shell/reminder_events.h"

#include <QCheckBox>
#include <QTimer>
#include <QTreeWidget>

#include "company/open_connection.h"
#include "launch/product_call.h"
#include "main_window/main_window.h"
#include "main_window/widgets.h"
#include "reminders/reminder_panel.h"
#include "reminders/reminder_startup.h"
#include "shell/shell_session.h"

namespace atrium {
namespace {

// Built afresh for every event: the account and the database kind are read anew each time.
ReminderContext reminderContext(ShellSession& s) {
    ReminderContext context;
    context.account = s.user.account;
    context.databaseKind = databaseKind(readConnectionSettings(s.programDir).kindText);
    context.showPopup = [&s] { callReminderPopup(s.programDir, s.connectionHandle); };
    context.showCount = [&s](const std::string& count) {
        s.window->reminders().setUnreadCount(count);
    };
    return context;
}

void refreshCount(ShellSession& s) {
    refreshUnreadCount(s.db, reminderContext(s));
}

void refreshList(ShellSession& s) {
    const ReminderPanel& panel = s.window->reminders();
    refreshReminderList(s.db, panel.list(), panel.unreadOnly(), panel.shownCount(), s.user.account);
}

}  // namespace

void openReminderViewer(ShellSession& s) {
    callProductLibrary(s.programDir, kReminderViewerLibrary, kReminderViewerExport,
                       s.windowHandle(), s.connectionHandleText());
}

void startReminderPanel(ShellSession& s) {
    const MainWindow& c = *s.window;
    std::optional<int> interval;
    if (s.testTimerIntervalMs > 0) interval = s.testTimerIntervalMs;
    startReminders(s.db, c.reminderTimer(), reminderContext(s), interval);
}

void connectReminderEvents(ShellSession& s) {
    MainWindow* w = s.window;
    const MainWindow& c = *w;
    QObject::connect(c.reminders().unreadCount(), &ReleaseLabel::leftButtonReleased, w,
                     [&s] { openReminderViewer(s); });
    QObject::connect(c.reminders().caption(), &ReleaseLabel::leftButtonReleased, w, [&s] {
        openReminderViewer(s);
        refreshCount(s);
    });
    QObject::connect(c.reminders().list(), &QTreeWidget::itemDoubleClicked, w,
                     [&s] { openReminderViewer(s); });
    QObject::connect(c.reminders().unreadOnlyBox(), &QCheckBox::clicked, w,
                     [&s] { refreshList(s); });
    QObject::connect(c.reminderTimer(), &QTimer::timeout, w, [&s] {
        refreshCount(s);
        // A database that cannot be read just now (locked by another program, gone) fails the
        // list as well: the tick ends here and the list keeps its rows until the next one.
        if (!s.db.lastError().empty()) return;
        refreshList(s);
    });
}

}  // namespace atrium
