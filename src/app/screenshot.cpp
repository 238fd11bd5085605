#include "app/screenshot.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace atrium {
namespace {

const char* screenshotFile() {
    const char* file = std::getenv("ATRIUM_SCREENSHOT");
    return file && *file ? file : nullptr;
}

}  // namespace

void saveScreenshotSoon(QWidget* window) {
    const char* file = screenshotFile();
    if (!file) return;
    const QString path = QString::fromLocal8Bit(file);
    QTimer::singleShot(0, window, [window, path] {
        const bool saved = window->grab().save(path, "PNG");
        std::fprintf(stderr,
                     saved ? "atrium: screenshot saved to %s\n" : "atrium: cannot save %s\n",
                     path.toLocal8Bit().constData());
        std::exit(saved ? 0 : 1);
    });
}

}  // namespace atrium
