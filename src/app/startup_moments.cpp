/*
 * Records start-up moments to a mark file and turns start-up marks into those moments, plus the
 * screenshot at Ready.
 */
#include "app/startup_moments.h"

#include <time.h>

#include <cstdio>

#include "app/screenshot.h"

namespace atrium {

void noteStartupMoment(const std::string& markFile, const char* name) {
    if (markFile.empty()) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // A file that cannot be opened loses the moment silently; "a" appends, so earlier moments
    // stay.
    if (std::FILE* out = std::fopen(markFile.c_str(), "a")) {
        std::fprintf(out, "%s %lld\n", name,
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fclose(out);
    }
}

StartupMarkHandler unattendedStartupMarks(QWidget* window, const UnattendedRun& unattended) {
    return [window, unattended](StartupMark mark) {
        switch (mark) {
            case StartupMark::Connecting:
                noteStartupMoment(unattended.readyMarkFile, "connect");
                break;
            case StartupMark::Ready:
                noteStartupMoment(unattended.readyMarkFile, "ready");
                // An empty screenshot name does nothing here.
                saveScreenshotSoon(window, unattended.screenshot, unattended.screenshotPage);
                break;
        }
    };
}

}  // namespace atrium
