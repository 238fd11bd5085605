#pragma once
// The menu commands of the main window, its header links and the way the shell ends.
#include <string>

namespace atrium {

struct ShellSession;

// The supplier's home page, opened by the header link and the help menu.
inline constexpr const char kSupplierHomePage[] = "https://www.example.com/atrium/";

// Connects the menu bar, the header links and the close request of session.window. While the
// window lives, the failure dialog's "退出程序(&C)" leaves the session (leaveSession) before the
// program ends.
void connectMenuCommands(ShellSession& session);

// The orderly end: offers a backup (unless sysset.ini says "nobackwin"="Y"), asks for
// confirmation, leaves the session and asks for the end of the program with exit code 0
// (returning 1). Returns 0 (and changes nothing further) when the user declines to exit.
int shellExit(ShellSession& session);

// The steps of the end that ask nothing: the account marked offline (once the start-up has
// recorded it online), the chat component ended, the window hidden.
void leaveSession(ShellSession& session);

// Log-off: after confirmation starts the program anew (it shows the login again) and asks for
// the end of this process with exit code 0; the online record is left as it is. The program is
// the toolkit's path of the running executable unless one is given. When it cannot be started
// the user is told so before this process ends.
void logOff();
void logOff(const std::string& program);

}  // namespace atrium
