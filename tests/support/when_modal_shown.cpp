/*
 * Polls every 5 ms for an active modal widget and, once one appears, stops the timer before
 * calling act, so an event loop run inside act cannot call it again.
 */
#include "support/when_modal_shown.h"

#include <QApplication>
#include <QWidget>

namespace atrium::test {

WhenModalShown::WhenModalShown(std::function<void(QWidget*)> act) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        timer_.stop();
        acted_ = true;
        act(modal);
    });
    timer_.start();
}

WhenModalShown::~WhenModalShown() {
    timer_.stop();
}

}  // namespace atrium::test
