#include "app/screenshot.h"

#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace atrium {

void scheduleScreenshotIfAsked(QWidget* window, std::function<bool()> ready) {
    const char* file = std::getenv("ATRIUM_SCREENSHOT");
    if (!file || !*file) return;
    const QString path = QString::fromLocal8Bit(file);
    auto* timer = new QTimer(window);
    timer->setInterval(1000);
    QObject::connect(timer, &QTimer::timeout, window, [window, path, ready] {
        if (!ready()) return;
        bool saved = window->grab().save(path, "PNG");
        std::fprintf(stderr,
                     saved ? "atrium: screenshot saved to %s\n" : "atrium: cannot save %s\n",
                     path.toLocal8Bit().constData());
        std::exit(saved ? 0 : 1);
    });
    timer->start();
}

}  // namespace atrium
