#pragma once
// The reminder panel's events (count label, its caption, double-click in the list, the unread
// check box, the refresh timer 时钟2) and the reminder start-up of the main window.
namespace atrium {

struct ShellSession;

void connectReminderEvents(ShellSession& session);

// The start-up step: stamp, seed rows, first count and the refresh timer.
void startReminderPanel(ShellSession& session);

// 提醒查看 of kaveldoas.dll over the main window, on the shell's connection.
void openReminderViewer(ShellSession& session);

}  // namespace atrium
