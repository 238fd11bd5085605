/*
 * Checks LoadingWindow, a frameless white top-level window of 419 by 110 that stays a window even
 * when given an owner. It has four named children at their design rectangles, and only the text
 * label has no accessible name. A progress bar with a range of 0 to 100 is driven through
 * `setProgressMaximum`, `setProgressPosition` and `progressPosition`, which clamp the position
 * into range. The tests also check that the fill is drawn green on white and that closing the
 * window deletes it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include "dialogs/loading_window.h"

using namespace atrium;

namespace {

struct ControlCase {
    const char* name;
    QRect rect;
    // Of the four children, only 标签1 has this set to false.
    bool accessible;  // shows no text of its own, so it carries its name for screen readers
};

const ControlCase kControls[] = {
    {"外形框1", {0, 0, 419, 110}, true},
    {"图片框1", {10, 10, 64, 64}, true},
    {"标签1", {88, 56, 315, 16}, false},
    {"进度条1", {12, 86, 395, 11}, true},
};

// Looks the bar up by object name and gives nullptr if it is not there.
QProgressBar* progressOf(LoadingWindow& window) {
    return window.findChild<QProgressBar*>(QStringLiteral("进度条1"));
}

}  // namespace

TEST(LoadingWindow, IsABorderlessWhiteWindowOfTheDesignSize) {
    QWidget owner;
    LoadingWindow window(&owner);
    // Although it has a parent widget, the loading window is still a top-level window.
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.parentWidget(), &owner);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.size(), QSize(419, 110));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(Qt::white));
}

TEST(LoadingWindow, HasItsControlsWhereTheyAreDesigned) {
    LoadingWindow window;
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(c.name);
        auto* control = window.findChild<QWidget*>(QString::fromUtf8(c.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget(), &window);
        EXPECT_EQ(control->geometry(), c.rect);
        EXPECT_EQ(control->accessibleName(), c.accessible ? QString::fromUtf8(c.name) : QString());
    }
    auto* label = window.findChild<QLabel*>(QStringLiteral("标签1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("正在加载动态组件，构建系统运行环境，请稍候 ……"));
    // The whole line fits its rectangle.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), 315);

    auto* picture = window.findChild<QLabel*>(QStringLiteral("图片框1"));
    ASSERT_NE(picture, nullptr);
    // The pixmap is compared in device-independent pixels, so a high-DPI screen still gives 64 by
    // 64.
    EXPECT_EQ(picture->pixmap().deviceIndependentSize(), QSizeF(64, 64));
    // The outer frame must draw a visible border.
    EXPECT_NE(window.findChild<QFrame*>(QStringLiteral("外形框1"))->frameShape(), QFrame::NoFrame);
}

TEST(LoadingWindow, ProgressStartsEmptyOutOfAHundredWithoutText) {
    LoadingWindow window;
    QProgressBar* bar = progressOf(window);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(window.progressPosition(), 0);
    EXPECT_FALSE(bar->isTextVisible());
}

TEST(LoadingWindow, SetsMaximumAndPositionLikeTheNativeBar) {
    LoadingWindow window;
    QProgressBar* bar = progressOf(window);
    window.setProgressMaximum(40);
    window.setProgressPosition(25);
    EXPECT_EQ(bar->maximum(), 40);
    EXPECT_EQ(window.progressPosition(), 25);

    // A position of 90 is above the maximum of 40 and stops at 40; a position of -5 stops at 0.
    window.setProgressPosition(90);  // beyond the maximum: stops at it
    EXPECT_EQ(window.progressPosition(), 40);
    window.setProgressPosition(-5);
    EXPECT_EQ(window.progressPosition(), 0);

    window.setProgressPosition(30);
    // Lowering the maximum to 10 pulls the position of 30 down to 10. Raising it to 200 later does
    // not bring back 30.
    window.setProgressMaximum(10);  // a smaller range keeps the bar full instead of resetting it
    EXPECT_EQ(window.progressPosition(), 10);
    window.setProgressMaximum(200);
    EXPECT_EQ(window.progressPosition(), 10);
}

TEST(LoadingWindow, DrawsAGreenBarOnWhite) {
    LoadingWindow window;
    window.setProgressMaximum(10);
    window.setProgressPosition(5);
    QProgressBar* bar = progressOf(window);
    const QImage image = bar->grab().toImage();
    // Samples the middle row. Coordinates are multiplied by the device pixel ratio to turn logical
    // pixels into image pixels.
    const int middle = image.height() / 2;
    const qreal ratio = image.devicePixelRatio();
    // At half of 395 pixels, the fill ends near x = 197. So x = 50 falls in the filled part and x
    // = 340 falls in the empty part.
    EXPECT_EQ(image.pixelColor(int(50 * ratio), middle), QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(image.pixelColor(int(340 * ratio), middle), QColor(Qt::white));
}

TEST(LoadingWindow, ClosingItLeavesNothingBehindForTheOwnerToTouch) {
    QWidget owner;
    // QPointer turns null once the window is deleted, so the check needs no raw pointer.
    QPointer<LoadingWindow> window = new LoadingWindow(&owner);
    window->show();
    window->close();
    // Delivering the pending deferred deletes here makes any deletion scheduled by `close()`
    // happen before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}
