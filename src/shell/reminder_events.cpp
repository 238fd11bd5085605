#include "shell/reminder_events.h"

#include <QCheckBox>
#include <QTimer>
#include <QTreeWidget>

#include "launch/product_call.h"
#include "records/open_connection.h"
#include "reminders/reminder_panel.h"
#include "reminders/reminder_startup.h"
#include "shell/main_window.h"
#include "shell/main_window_widgets.h"
#include "shell/shell_session.h"

namespace atrium {
namespace {

// Built afresh for every event: the account and the database kind are read anew each time.
ReminderContext reminderContext(ShellSession& s) {
    ReminderContext context;
    context.account = s.user.account;
    context.databaseKind = databaseKind(readConnectionSettings(s.programDir).kindText);
    context.showPopup = [&s] { callReminderPopup(s.connectionHandle); };
    return context;
}

void refreshCount(ShellSession& s) {
    refreshUnreadCount(s.db, s.window->controls().提醒数, reminderContext(s));
}

void refreshList(ShellSession& s) {
    const MainWindowControls& c = s.window->controls();
    refreshReminderList(s.db, c.提醒_超级框, c.unreadOnlyBox, c.reminderCountBox, s.user.account);
}

}  // namespace

void openReminderViewer(ShellSession& s) {
    callProductLibrary(kReminderViewerLibrary, kReminderViewerExport, s.windowHandle(),
                       s.connectionHandleText());
}

void startReminderPanel(ShellSession& s) {
    const MainWindowControls& c = s.window->controls();
    std::optional<int> interval;
    if (s.testTimerIntervalMs > 0) interval = s.testTimerIntervalMs;
    startReminders(s.db, c.reminderTimer, c.提醒数, reminderContext(s), interval);
}

void connectReminderEvents(ShellSession& s) {
    MainWindow* w = s.window;
    const MainWindowControls& c = w->controls();
    QObject::connect(c.提醒数, &ReleaseLabel::leftButtonReleased, w,
                     [&s] { openReminderViewer(s); });
    QObject::connect(c.reminderCaption, &ReleaseLabel::leftButtonReleased, w, [&s] {
        openReminderViewer(s);
        refreshCount(s);
    });
    QObject::connect(c.提醒_超级框, &QTreeWidget::itemDoubleClicked, w,
                     [&s] { openReminderViewer(s); });
    QObject::connect(c.unreadOnlyBox, &QCheckBox::clicked, w, [&s] { refreshList(s); });
    QObject::connect(c.reminderTimer, &QTimer::timeout, w, [&s] {
        refreshCount(s);
        // A database that cannot be read just now (locked by another program, gone) fails the
        // list as well: the tick ends here and the list keeps its rows until the next one.
        if (!s.db.lastError().empty()) return;
        refreshList(s);
    });
}

}  // namespace atrium
