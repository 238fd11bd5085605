// The workbench of a demo installation in the started main window: workbench buttons open their
// flow pages, flow buttons open the record browser, the stepping buttons go from workbench to
// workbench, and a restricted role finds some flow buttons disabled.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <QToolButton>

#include "shell/startup.h"
#include "shell_fixture.h"
#include "support/when_modal_shown.h"
#include "workbench/control_tags.h"
#include "workbench/image_button.h"

using namespace atrium;
using atrium::test::ShellFixture;

namespace {

// Searches all descendants, not only direct children, and returns the first ImageButton whose text
// equals the caption, or null when there is none.
ImageButton* buttonCaptioned(const QWidget* box, const QString& caption) {
    for (ImageButton* b : box->findChildren<ImageButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

// Clicks the button and returns the rows the record browser listed (-1: no dialog opened).
int rowsShownByClick(QAbstractButton* button) {
    // rows stays -1 unless a modal dialog with the record browser's table appears.
    int rows = -1;
    // The callback closes every modal dialog it is given. Without that, click() would not return
    // while the dialog runs.
    test::WhenModalShown closer([&](QWidget* dialog) {
        if (auto* table = dialog->findChild<QTableWidget*>("记录浏览_表格"))
            rows = table->rowCount();
        dialog->close();
    });
    // Clicking a disabled button starts nothing, so no dialog opens and -1 comes back.
    button->click();
    return rows;
}

}  // namespace

TEST(Workbench, TheDemoConsoleOpensFlowPagesWhoseButtonsOpenTheRecordBrowser) {
    ShellFixture f;
    startMainWindow(f.session);
    const MainWindow& c = f.c();

    int shown = 0;
    for (ImageButton* b : c.workbench().consoleBox()->findChildren<ImageButton*>()) {
        if (b->isHidden()) continue;
        ++shown;
        EXPECT_FALSE(b->images().normal.empty()) << b->text().toStdString();
    }
    // Six console buttons are visible, each with a normal image. 质检管理 exists but is hidden.
    EXPECT_EQ(shown, 6);
    ImageButton* hidden = buttonCaptioned(c.workbench().consoleBox(), "质检管理");
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(hidden->isHidden());

    ImageButton* purchasing = buttonCaptioned(c.workbench().consoleBox(), "采购管理");
    ASSERT_TRUE(purchasing);
    purchasing->click();
    // The 采购管理 console button switches to page 2 and makes both stepping buttons visible.
    EXPECT_EQ(c.workbench().pages()->currentIndex(), 2);
    EXPECT_TRUE(c.pageButtons().back()->isVisibleTo(f.window.get()));
    EXPECT_TRUE(c.pageButtons().next()->isVisibleTo(f.window.get()));

    // The first template's box holds the purchasing flow buttons; the 采购订单 button opens a browser
    // with at least one row.
    ImageButton* order = buttonCaptioned(c.workbench().templates()[0].box, "采购订单");
    ASSERT_TRUE(order);
    EXPECT_TRUE(order->isEnabled());
    EXPECT_GT(rowsShownByClick(order), 0);

    // The workbenches in page order: 2, 3, 4, 6 (hidden on the console), 8, 9, 15.
    c.pageButtons().next()->click();
    // 2 → 3, then two steps reach 4 and 6, and one step back returns to 4.
    EXPECT_EQ(c.workbench().pages()->currentIndex(), 3);
    c.pageButtons().next()->click();
    c.pageButtons().next()->click();
    EXPECT_EQ(c.workbench().pages()->currentIndex(), 6);
    c.pageButtons().previous()->click();
    EXPECT_EQ(c.workbench().pages()->currentIndex(), 4);
    // From 4, eight steps pass 6, 8, 9 and 15. The remaining presses leave the page at 15, the
    // last workbench; going back likewise stops at 2.
    for (int i = 0; i < 8; ++i) c.pageButtons().next()->click();
    EXPECT_EQ(c.workbench().pages()->currentIndex(), 15);
    for (int i = 0; i < 8; ++i) c.pageButtons().previous()->click();
    EXPECT_EQ(c.workbench().pages()->currentIndex(), 2);
    // The page stepped to last is stored as the start page.
    EXPECT_EQ(readPreference(f.demo.dir(), kStartPageKey), "2");
}

// zhangwei sees 采购订单 shown but disabled, so a click opens no browser. 客户 on the second template
// stays enabled.
TEST(Workbench, TheSalesRoleFindsThePurchasingButtonsDisabled) {
    ShellFixture f;
    using V = SealedValue;
    ASSERT_TRUE(writeInstallationFile(
        f.demo.dir(), userInfoSpec(),
        {V::text(""), V::text(""), V::text("zhangwei"), V::text(""), V::text("")}));
    startMainWindow(f.session);
    const MainWindow& c = f.c();
    ImageButton* order = buttonCaptioned(c.workbench().templates()[0].box, "采购订单");
    ASSERT_TRUE(order);
    EXPECT_FALSE(order->isEnabled());
    EXPECT_FALSE(order->isHidden());
    EXPECT_EQ(rowsShownByClick(order), -1);
    ImageButton* customers = buttonCaptioned(c.workbench().templates()[1].box, "客户");
    ASSERT_TRUE(customers);
    EXPECT_TRUE(customers->isEnabled());
}
