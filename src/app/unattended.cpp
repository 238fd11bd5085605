#include "app/unattended.h"

#include <cstdlib>

namespace atrium {
namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

UnattendedRun readUnattendedRun() {
    UnattendedRun run{environmentValue("ATRIUM_INSTANCE_NAME"),
                      environmentValue("ATRIUM_SHELL_OPEN"),
                      environmentValue("ATRIUM_SCREENSHOT"),
                      environmentValue("ATRIUM_MESSAGE_LOG"),
                      environmentValue("ATRIUM_CONFIRM"),
                      environmentValue("ATRIUM_SCREENSHOT_PAGE")};
    const int interval = std::atoi(environmentValue("ATRIUM_TIMER_INTERVAL_MS").c_str());
    run.timerIntervalMs = interval > 0 ? interval : 0;
    run.readyMarkFile = environmentValue("ATRIUM_READY_MARK");
    return run;
}

}  // namespace atrium
