#pragma once
// The creation of the main window: the start-up sequence that connects to the company
// database and fills the header, the trees, the lists and the status line.
namespace atrium {

struct ShellSession;

// Runs the start-up steps in their fixed order on session.window, which stays hidden (menus
// disabled) while the loading window shows the progress and is shown maximised once the steps are
// done, before the newcomer wizard. Ends the program with its
// message when the database cannot be opened or an installation file cannot be read, and with
// kDatabaseBusyMessage at the first statement that found the database locked by another program.
void startMainWindow(ShellSession& session);

inline constexpr char kDatabaseBusyMessage[] =
    "数据库正忙（被其他程序锁定），请稍后再启动本程序或与管理员联系！";

}  // namespace atrium
