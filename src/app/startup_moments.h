#pragma once
// What unattended runs do at the shell's start-up marks:
//   ATRIUM_READY_MARK=FILE  each moment is appended to FILE as a line "<name> <nanoseconds>" on
//                           the monotonic clock, which all processes of the machine share, so
//                           a watcher can set the moments against the time it started the
//                           program: "login-start", "login-end", "connect", "ready"
//   ATRIUM_SCREENSHOT=FILE  the main window is saved at "ready" (screenshot.h)
#include <string>

#include "app/unattended.h"
#include "shell/startup_marks.h"

class QWidget;

namespace atrium {

// Appends the moment to the file `markFile`; nothing when it is empty.
void noteStartupMoment(const std::string& markFile, const char* name);

// The handler of the start-up marks for the main window `window`.
StartupMarkHandler unattendedStartupMarks(QWidget* window, const UnattendedRun& unattended);

}  // namespace atrium
