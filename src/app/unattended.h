#pragma once
// The environment variables that make unattended runs possible (scripted demos, end-to-end
// tests), read in this one place of the shell and handed down as values:
//   ATRIUM_INSTANCE_NAME  another name of the single-instance guard (parallel runs)
//   ATRIUM_SHELL_OPEN     another opener program for help files and web pages
//   ATRIUM_SCREENSHOT     save the filled main window to this PNG file and end
//   ATRIUM_TIMER_INTERVAL_MS  a shorter interval for the reminder and online timers (tests);
//                         unset or not a positive number: the intervals the shell ships with
//   ATRIUM_READY_MARK     append the moments of the start-up to this file (benchmarks)
//   ATRIUM_SCREENSHOT_PAGE  the page of the centre tabs the screenshot shows (1 the console,
//                         2 to 16 the flow pages); the stored page is left as it is
//   ATRIUM_MESSAGE_LOG    record message boxes and failure dialogs to this file instead
//   ATRIUM_CONFIRM        the answers to OK/Cancel questions while recording
// The product libraries (components/) carry their own copies of the message boxes and their
// entry points leave no room to pass values: they read ATRIUM_MESSAGE_LOG and ATRIUM_CONFIRM
// in one place of their own (components/common/host.h), and the login component reads
// ATRIUM_LOGIN_USER and ATRIUM_LOGIN_PASSWORD.
#include <string>

namespace atrium {

struct UnattendedRun {
    std::string instanceName;  // empty: the usual guard
    std::string shellOpener;   // empty: xdg-open
    std::string screenshot;    // empty: no screenshot
    std::string messageLog;    // empty: boxes are shown
    std::string confirmAnswers;
    std::string screenshotPage;  // empty: the page start-up restored
    int timerIntervalMs = 0;     // 0: the shipped intervals
    std::string readyMarkFile;   // empty: the moments are not noted
};

UnattendedRun readUnattendedRun();

}  // namespace atrium
