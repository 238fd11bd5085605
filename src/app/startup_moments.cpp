#include "app/startup_moments.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "app/screenshot.h"

namespace atrium {

void noteStartupMoment(const char* name) {
    const char* file = std::getenv("ATRIUM_READY_MARK");
    if (!file || !*file) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (std::FILE* out = std::fopen(file, "a")) {
        std::fprintf(out, "%s %lld\n", name,
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fclose(out);
    }
}

StartupMarkHandler unattendedStartupMarks(QWidget* window) {
    return [window](StartupMark mark) {
        switch (mark) {
            case StartupMark::Connecting:
                noteStartupMoment("connect");
                break;
            case StartupMark::Ready:
                noteStartupMoment("ready");
                saveScreenshotSoon(window);
                break;
        }
    };
}

}  // namespace atrium
