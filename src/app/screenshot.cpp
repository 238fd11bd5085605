#include "app/screenshot.h"

#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "config/program_end.h"

namespace atrium {

void scheduleScreenshotIfAsked(QWidget* window, const std::string& file,
                               std::function<bool()> ready) {
    if (file.empty()) return;
    const QString path = QString::fromLocal8Bit(file.c_str());
    auto* timer = new QTimer(window);
    timer->setInterval(1000);
    QObject::connect(timer, &QTimer::timeout, window, [timer, window, path, ready] {
        if (!ready()) return;
        bool saved = window->grab().save(path, "PNG");
        std::fprintf(stderr,
                     saved ? "atrium: screenshot saved to %s\n" : "atrium: cannot save %s\n",
                     path.toLocal8Bit().constData());
        timer->stop();
        requestProgramEnd(saved ? 0 : 1);
    });
    timer->start();
}

}  // namespace atrium
