/*
 * Reads the unattended-run environment variables once into an UnattendedRun value; each unset
 * variable becomes an empty text.
 */
#include "app/unattended.h"

#include <cstdlib>

namespace atrium {
namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and one set to an empty text give the same result.
    return value ? value : "";
}

}  // namespace

UnattendedRun readUnattendedRun() {
    UnattendedRun run;
    run.instanceName = environmentValue("ATRIUM_INSTANCE_NAME");
    run.shellOpener = environmentValue("ATRIUM_SHELL_OPEN");
    run.screenshot = environmentValue("ATRIUM_SCREENSHOT");
    run.messageLog = environmentValue("ATRIUM_MESSAGE_LOG");
    run.confirmAnswers = environmentValue("ATRIUM_CONFIRM");
    run.screenshotPage = environmentValue("ATRIUM_SCREENSHOT_PAGE");
    // atoi gives 0 for text that is not a number, and the next line turns every value that is not
    // positive into 0: "abc" and "-5" both give 0, the shipped intervals.
    const int interval = std::atoi(environmentValue("ATRIUM_TIMER_INTERVAL_MS").c_str());
    run.timerIntervalMs = interval > 0 ? interval : 0;
    run.readyMarkFile = environmentValue("ATRIUM_READY_MARK");
    return run;
}

}  // namespace atrium
