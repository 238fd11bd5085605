/*
 * An application-wide event filter waits for the first painted window, then schedules building the
 * main window on a later turn of the loop; take() ends the watching and hands over that window, or
 * builds one itself.
 */
#include "app/window_ahead.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace atrium {

WindowAhead::WindowAhead(std::filesystem::path programDir) : programDir_(std::move(programDir)) {
    qApp->installEventFilter(this);
}

WindowAhead::~WindowAhead() {
    qApp->removeEventFilter(this);
}

bool WindowAhead::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        // Removing the filter at the first paint schedules the build only once.
        qApp->removeEventFilter(this);
        // After that paint has reached the screen.
        QTimer::singleShot(0, this, [this] {
            // If take() already ran, nothing more is built.
            if (!taken_) window_ = std::make_unique<MainWindow>(programDir_);
        });
    }
    return false;
}

std::unique_ptr<MainWindow> WindowAhead::take() {
    qApp->removeEventFilter(this);
    taken_ = true;
    // Covers a login that painted no window, or a build still pending.
    if (!window_) window_ = std::make_unique<MainWindow>(programDir_);
    return std::move(window_);
}

}  // namespace atrium
