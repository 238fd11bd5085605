#pragma once
// The environment variables that make unattended runs possible (scripted demos, end-to-end
// tests), read in this one place of the shell and handed down as values:
//   ATRIUM_INSTANCE_NAME  another name of the single-instance guard (parallel runs)
//   ATRIUM_SHELL_OPEN     another opener program for help files and web pages
//   ATRIUM_SCREENSHOT     save the filled main window to this PNG file and end
// Read elsewhere, because the product libraries carry their own copies of the code that needs
// them and their entry points leave no room to pass them: ATRIUM_MESSAGE_LOG and ATRIUM_CONFIRM
// (dialogs/message_box.h), ATRIUM_LOGIN_USER and ATRIUM_LOGIN_PASSWORD (the login component).
#include <string>

namespace atrium {

struct UnattendedRun {
    std::string instanceName;  // empty: the usual guard
    std::string shellOpener;   // empty: xdg-open
    std::string screenshot;    // empty: no screenshot
};

UnattendedRun readUnattendedRun();

}  // namespace atrium
