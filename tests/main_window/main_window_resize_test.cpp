/*
 * Checks the main window's size rules on a real MainWindow that the fixture shows and lays out
 * before each test. The rules are a design minimum of 780 x 588 around a 776 x 534 client, the
 * screen as the maximum, and the exact rectangles controls take at given outer sizes. resizeOuter
 * sets an outer size and asserts it was reached, so the geometry checks after it rest on a known
 * size. Further tests cover status parts spread over the status line, the close-request and
 * destroy handlers, and the application look.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "main_window/main_window.h"
#include "main_window/style.h"
#include "main_window/widgets.h"
#include "qt_print.h"
#include "support/temp_dir.h"

using namespace atrium;

namespace {

QString q(const char* text) {
    return QString::fromUtf8(text);
}

class MainWindowResizeTest : public testing::Test {
  protected:
    test::TempDir dir;
    // Members are built in declaration order, so dir exists before the window is constructed on
    // its path.
    MainWindow window{dir.path()};
    // Tests read controls through this const reference, so only the const accessors are exercised.
    const MainWindow& c = window;

    void SetUp() override {
        window.show();
        // Processing events lets the first layout run before any test reads a geometry.
        QApplication::processEvents();
    }

    // Gives the window the outer size W x H the layout works with. The offscreen screen is
    // smaller than some sizes the layout is checked at, so the screen's bound is lifted here.
    void resizeOuter(int width, int height) {
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // The outer size is the resize argument plus 4 in width and plus 54 in height, less the
        // menu bar's height. For 780 x 588 this asks for 776 wide, matching the 776 x 534 client
        // the design-size test expects.
        window.resize(width - 4, height - 54 + window.menuBar()->height());
        QApplication::processEvents();
        // A window that did not take the size fails here, before the rectangle checks that depend
        // on it.
        ASSERT_EQ(window.outerSize(), QSize(width, height));
    }

    QStringList statusTexts() {
        QStringList texts;
        for (QLabel* label : c.statusLine().labels()) texts << label->text();
        return texts;
    }
};

// The widths are the requested part widths, with -1 on the last. A resize replaces them: at 1024 x
// 768 every part reads back as 254.
const std::vector<StatusPart> kParts = {{" 企业名称:示例公司", 298},
                                        {"服务器:db01", 168},
                                        {"角色策略:管理员", 130},
                                        {"登陆帐号:admin", -1}};

}  // namespace

TEST_F(MainWindowResizeTest, TheWindowIsNeverSmallerThanItsDesignSize) {
    window.resize(300, 200);
    QApplication::processEvents();
    // The 300 x 200 request is overridden by the minimum, so the outer size stays at or above the
    // design size.
    EXPECT_GE(window.outerSize().width(), 780);
    EXPECT_GE(window.outerSize().height(), 588);
    EXPECT_EQ(c.client()->minimumSize(), QSize(776, 534));
}

TEST_F(MainWindowResizeTest, TheWindowIsNeverLargerThanTheScreen) {
    const QSize screen = window.screen()->size();
    EXPECT_EQ(window.maximumSize(), screen);
    // The request overshoots the screen by 500 x 300 to show that the maximum size clamps it.
    window.resize(screen.width() + 500, screen.height() + 300);
    QApplication::processEvents();
    EXPECT_LE(window.width(), screen.width());
    EXPECT_LE(window.height(), screen.height());
}

TEST_F(MainWindowResizeTest, MaximisedTheWindowTakesTheWholeWorkArea) {
    window.showMaximized();
    QApplication::processEvents();
    const QRect area = window.screen()->availableGeometry();
    EXPECT_EQ(window.frameGeometry().size(), area.size());
    // The layout followed: the centre tab control reaches the right edge less its margin.
    EXPECT_EQ(c.workbench().pages()->geometry().right(), c.client()->width() - 5);
}

TEST_F(MainWindowResizeTest, TheDesignSizeFillsTheClientAreaExactly) {
    resizeOuter(780, 588);
    EXPECT_EQ(c.client()->size(), QSize(776, 534));
    EXPECT_EQ(c.header().banner()->width(), c.client()->width());
    // bottom() is the last pixel row, so the status frame ends exactly on the client's last row.
    EXPECT_EQ(c.statusLine().frame()->geometry().bottom(), c.client()->height() - 1);
    EXPECT_EQ(c.workbench().pages()->geometry(), QRect(222, 76, 550, 438));
    EXPECT_EQ(c.pageButtons().back()->geometry(), QRect(672, 466, 88, 32));
    EXPECT_EQ(c.reminders().panel()->geometry(), QRect(0, 233, 216, 178));
}

TEST_F(MainWindowResizeTest, ASizeChangeMovesTheControlsAndMirrorsTheStatusParts) {
    window.setStatusParts(kParts);
    resizeOuter(1024, 768);
    EXPECT_EQ(c.workbench().pages()->geometry(), QRect(222, 76, 794, 618));
    EXPECT_EQ(c.navigation().businessTree()->geometry(), QRect(0, 0, 215, 591));
    EXPECT_EQ(c.reminders().panel()->geometry(), QRect(0, 368, 216, 223));
    EXPECT_EQ(c.home().reportList()->geometry(), QRect(397, 22, 390, 205));
    EXPECT_EQ(c.header().homePageLink()->geometry(), QRect(884, 38, 60, 20));
    EXPECT_EQ(c.pageButtons().back()->geometry(), QRect(916, 646, 88, 32));
    EXPECT_EQ(c.statusLine().bar()->geometry(), QRect(0, 694, 1024, 20));
    EXPECT_EQ(c.statusLine().frame()->geometry(), QRect(0, 698, 1024, 16));

    EXPECT_EQ(statusTexts(), QStringList({q(" 企业名称:示例公司"), q("服务器:db01"),
                                          q("角色策略:管理员"), q("登陆帐号:admin")}));
    // At 1024 the four labels share the line equally: label i starts at 254 * i, so the last ends
    // at 1016.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.statusLine().labels()[i]->geometry(), QRect(254 * i, 0, 254, 16));
    }
    for (const StatusPart& part : window.statusParts()) EXPECT_EQ(part.width, 254);

    // Back to the smallest size: the same controls shrink again.
    resizeOuter(780, 588);
    EXPECT_EQ(c.workbench().pages()->geometry(), QRect(222, 76, 550, 438));
    // At the design size the last label runs from 579 to 772 (579 + 193).
    EXPECT_EQ(c.statusLine().labels()[3]->geometry(), QRect(579, 0, 193, 16));
}

TEST_F(MainWindowResizeTest, NewStatusPartsShowAtOnce) {
    resizeOuter(800, 600);
    window.setStatusParts(kParts);
    // No resize follows setStatusParts, so the new text must already be on the label.
    EXPECT_EQ(statusTexts()[1], q("服务器:db01"));
    // Fewer parts leave the remaining labels as they were.
    window.setStatusParts({{"甲", 100}, {"乙", -1}});
    EXPECT_EQ(statusTexts(),
              QStringList({q("甲"), q("乙"), q("角色策略:管理员"), q("登陆帐号:admin")}));
    EXPECT_EQ(c.statusLine().labels()[0]->width(), 203);  // floor(20 / 2 + 193.5)
    EXPECT_EQ(c.statusLine().labels()[1]->geometry(), QRect(203, 0, 203, 16));
}

TEST_F(MainWindowResizeTest, CloseRequestsAskTheHandler) {
    bool allow = false;
    int asked = 0;
    window.setCloseRequestHandler([&] {
        ++asked;
        return allow;
    });
    // The handler is asked on every close; its false refuses the close and the window stays shown.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    allow = true;
    EXPECT_TRUE(window.close());
    // Two close calls mean two questions, one refused and one allowed.
    EXPECT_EQ(asked, 2);
}

TEST(ApplicationLook, IsFusionWithABlueSelectionAndTheChineseFont) {
    applyApplicationLook(*qApp);
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), QColor(42, 102, 201));
    EXPECT_EQ(QApplication::font().pixelSize(), 12);
    // The family is checked only where that font is installed, since otherwise a fallback font is
    // reported.
    if (QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK SC"))) {
        EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Noto Sans CJK SC"));
    }
}

TEST(MainWindowLifetime, DestroyHandlerRunsOnce) {
    test::TempDir dir;
    int destroyed = 0;
    {
        MainWindow window(dir.path());
        window.setDestroyHandler([&] { ++destroyed; });
    }
    // Leaving the scope destroys the window, and the handler must have run exactly once.
    EXPECT_EQ(destroyed, 1);
}
