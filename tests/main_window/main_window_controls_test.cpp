/*
 * Checks that a newly built MainWindow creates its named controls with the expected widget class,
 * parent and rectangle, and that its panel accessors return those same objects. Each test builds a
 * fresh window over its own temporary directory. `control` finds widgets by object name, and
 * `isKind` turns an expected kind into qobject_cast checks. The remaining tests cover tab pages
 * and captions, initial visibility, accessible names, numeric tags and lookup by tag, copies of
 * image buttons, fixed tree items, list columns, menus, and two timers that start inactive.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "main_window/main_window.h"
#include "main_window/widgets.h"
#include "navigation/tree_items.h"
#include "qt_print.h"
#include "support/temp_dir.h"
#include "workbench/control_tags.h"

using namespace atrium;

namespace {

// Every name and caption in these tests is a UTF-8 literal, so each lookup and each comparison
// goes through this conversion.
QString q(const char* text) {
    return QString::fromUtf8(text);
}

// Each test gets its own temporary directory and window. `c` is a const view of the same window,
// so the checks reach panels through the const accessors.
class MainWindowControlsTest : public testing::Test {
  protected:
    test::TempDir dir;
    // Members are initialised in declaration order, so `dir` already exists when its path is
    // passed to the window.
    MainWindow window{dir.path()};
    const MainWindow& c = window;

    // findChild searches all descendants and returns nullptr when no widget has the name. If
    // several widgets share a name it returns only one of them.
    QWidget* control(const char* name) { return window.findChild<QWidget*>(q(name)); }
    // QTabWidget::widget returns nullptr for an index outside 0..count-1.
    QWidget* centrePage(int i) { return c.workbench().pages()->widget(i); }
    QWidget* leftPage(int i) { return c.navigation().tabs()->widget(i); }
};

// The widget class a control is expected to have. Plain accepts any widget.
enum class Kind { Label, Frame, Tree, Icons, Tabs, Button, Edit, Check, Plain };

// QLabel and the scroll areas (trees and lists) all derive from QFrame, so Frame excludes them and
// matches only a bare frame. A QTreeWidget passes Tree but fails Frame, and a QLabel passes Label
// but fails Frame.
bool isKind(const QWidget* w, Kind kind) {
    switch (kind) {
        case Kind::Label:
            return qobject_cast<const QLabel*>(w) != nullptr;
        case Kind::Frame:
            return qobject_cast<const QFrame*>(w) && !qobject_cast<const QLabel*>(w) &&
                   !qobject_cast<const QAbstractScrollArea*>(w);
        case Kind::Tree:
            return qobject_cast<const QTreeWidget*>(w) != nullptr;
        case Kind::Icons:
            return qobject_cast<const QListWidget*>(w) != nullptr;
        case Kind::Tabs:
            return qobject_cast<const QTabWidget*>(w) != nullptr;
        case Kind::Button:
            return qobject_cast<const QToolButton*>(w) != nullptr;
        case Kind::Edit:
            return qobject_cast<const QLineEdit*>(w) != nullptr;
        case Kind::Check:
            return qobject_cast<const QCheckBox*>(w) != nullptr;
        case Kind::Plain:
            return true;
    }
    // Reached only for a value outside the enumeration. It also stops compilers warning about
    // control reaching the end of a non-void function.
    return false;
}

}  // namespace

// The rectangles are geometry relative to the parent, as they stand straight after construction.
// Some differ from what layoutMainWindow gives at 780×588 in the layout tests: "图片框4" is 173 high
// here and 178 there.
TEST_F(MainWindowControlsTest, ControlsHaveTheirKindParentAndDesignRectangle) {
    struct Case {
        const char* name;
        Kind kind;
        // Each parent is a lambda, so it is looked up inside the loop under that case's trace
        // rather than when the table is built.
        std::function<QWidget*()> parent;
        QRect rect;
    };
    // "真_流程按钮7" and "真_流程箭头7" sit in "生产_工作台图片框", which has no row of its own. "总监_工作台图片框" is page
    // 16, the last flow page.
    const Case cases[] = {
        {"宽顶横条", Kind::Label, [&] { return c.client(); }, {0, 0, 776, 66}},
        {"细顶横条", Kind::Label, [&] { return c.client(); }, {0, 67, 776, 9}},
        {"主细分界_外形框", Kind::Frame, [&] { return c.client(); }, {0, 66, 776, 1}},
        {"图片框1", Kind::Label, [&] { return c.client(); }, {10, 8, 50, 50}},
        {"主_公司主页_标签", Kind::Label, [&] { return c.client(); }, {640, 38, 60, 20}},
        {"主_帮助_标签", Kind::Label, [&] { return c.client(); }, {705, 38, 50, 20}},
        {"选择夹_外形框1", Kind::Frame, [&] { return c.client(); }, {1, 100, 218, 414}},
        {"选择夹1", Kind::Tabs, [&] { return control("选择夹_外形框1"); }, {1, 2, 216, 411}},
        {"图片框3", Kind::Label, [&] { return leftPage(0); }, {1, 0, 216, 390}},
        {"业务_树型框", Kind::Tree, [&] { return control("图片框3"); }, {0, 0, 215, 390}},
        {"图片框5", Kind::Label, [&] { return leftPage(1); }, {1, 0, 216, 390}},
        {"管理_树型框", Kind::Tree, [&] { return control("图片框5"); }, {0, 0, 215, 390}},
        {"信息_标签", Kind::Label, [&] { return control("图片框5"); }, {8, 150, 199, 24}},
        {"图片框6", Kind::Label, [&] { return leftPage(2); }, {1, 0, 216, 390}},
        {"协作_树型框", Kind::Tree, [&] { return control("图片框6"); }, {0, 0, 215, 226}},
        {"图片框4", Kind::Label, [&] { return control("图片框6"); }, {0, 233, 216, 173}},
        {"选择框1", Kind::Check, [&] { return control("图片框4"); }, {150, 26, 62, 20}},
        {"提醒_超级框", Kind::Tree, [&] { return control("图片框4"); }, {0, 47, 215, 119}},
        {"选择夹2", Kind::Tabs, [&] { return c.client(); }, {222, 76, 550, 438}},
        {"下_超级按钮", Kind::Button, [&] { return c.client(); }, {706, 78, 28, 28}},
        {"右_超级按钮", Kind::Button, [&] { return c.client(); }, {738, 86, 28, 28}},
        {"主_返回_超级按钮", Kind::Button, [&] { return c.client(); }, {672, 456, 88, 32}},
        {"欢迎用户_标签", Kind::Label, [&] { return centrePage(0); }, {226, 5, 216, 20}},
        {"工作台_超级按钮", Kind::Button, [&] { return centrePage(0); }, {450, 5, 96, 20}},
        {"平台信息_外形框", Kind::Frame, [&] { return centrePage(0); }, {2, 30, 546, 226}},
        {"图片框2", Kind::Label, [&] { return control("平台信息_外形框"); }, {12, 10, 522, 178}},
        {"标签3", Kind::Label, [&] { return control("平台信息_外形框"); }, {12, 194, 522, 24}},
        {"模块报表_图片框", Kind::Label, [&] { return centrePage(0); }, {2, 258, 546, 159}},
        {"模块_图片框", Kind::Label, [&] { return control("模块报表_图片框"); }, {2, 1, 269, 21}},
        {"模块设置_超级按钮",
         Kind::Button,
         [&] { return control("模块_图片框"); },
         {217, 0, 53, 22}},
        {"模块_超级框", Kind::Icons, [&] { return control("模块报表_图片框"); }, {2, 22, 268, 156}},
        {"报表_图片框", Kind::Label, [&] { return control("模块报表_图片框"); }, {275, 1, 269, 21}},
        {"报表刷新_超级按钮",
         Kind::Button,
         [&] { return control("报表_图片框"); },
         {216, 0, 53, 22}},
        {"报表_超级框",
         Kind::Tree,
         [&] { return control("模块报表_图片框"); },
         {275, 22, 268, 156}},
        {"医院_控制台图片框", Kind::Label, [&] { return centrePage(1); }, {0, 0, 550, 416}},
        {"真_工作台",
         Kind::Button,
         [&] { return control("医院_控制台图片框"); },
         {24, 24, 100, 84}},
        {"采购_工作台图片框", Kind::Label, [&] { return centrePage(2); }, {0, 0, 550, 416}},
        {"总监_工作台图片框", Kind::Label, [&] { return centrePage(16); }, {0, 0, 550, 416}},
        {"真_流程按钮7",
         Kind::Button,
         [&] { return control("生产_工作台图片框"); },
         {24, 24, 96, 80}},
        {"真_流程箭头7",
         Kind::Button,
         [&] { return control("生产_工作台图片框"); },
         {132, 50, 28, 28}},
        {"执行功能", Kind::Button, [&] { return c.client(); }, {0, 0, 72, 24}},
        {"流程功能", Kind::Button, [&] { return c.client(); }, {0, 0, 72, 24}},
        {"状态条1", Kind::Plain, [&] { return c.client(); }, {0, 514, 774, 20}},
        {"状态外形框1", Kind::Frame, [&] { return c.client(); }, {0, 518, 774, 16}},
        {"状态标签3", Kind::Label, [&] { return control("状态外形框1"); }, {386, 0, 194, 16}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QWidget* w = control(k.name);
        // ASSERT stops the test at the first missing control, because the lines below dereference
        // `w`.
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(isKind(w, k.kind));
        EXPECT_EQ(w->parentWidget(), k.parent());
        EXPECT_EQ(w->geometry(), k.rect);
    }
}

TEST_F(MainWindowControlsTest, PanelsPointAtTheNamedControls) {
    EXPECT_EQ(c.client(), window.centralWidget());
    EXPECT_EQ(c.workbench().pages(), control("选择夹2"));
    EXPECT_EQ(c.reminders().countBox(), control("编辑框1"));
    EXPECT_EQ(c.reminders().unreadCount(), control("提醒数"));
    // Template i has the box name kFlowPageBoxNames[i] and a button and arrow numbered from 1. For
    // example, i = 6 expects "真_流程按钮7" and "真_流程箭头7".
    for (int i = 0; i < kFlowPageCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.workbench().templates()[i].box->objectName(), q(kFlowPageBoxNames[i]));
        EXPECT_EQ(c.workbench().templates()[i].button->objectName(),
                  QStringLiteral("真_流程按钮%1").arg(i + 1));
        EXPECT_EQ(c.workbench().templates()[i].arrow->objectName(),
                  QStringLiteral("真_流程箭头%1").arg(i + 1));
    }
    // The status line has four labels, "状态标签1" to "状态标签4", in order.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.statusLine().labels()[i]->objectName(),
                  QStringLiteral("状态标签%1").arg(i + 1));
    }
}

TEST_F(MainWindowControlsTest, TabControlsHaveTheirPagesAndCaptions) {
    ASSERT_EQ(c.navigation().tabs()->count(), 3);
    EXPECT_EQ(c.navigation().tabs()->tabText(0), q("业务"));
    EXPECT_EQ(c.navigation().tabs()->tabText(1), q("管理"));
    EXPECT_EQ(c.navigation().tabs()->tabText(2), q("协作"));
    // There are 54 centre pages: page 0 is the home page, page 1 is the console, pages 2 to 16 are
    // flow pages, and the rest follow. Only the captions of pages 0, 1, 2, 27 and 53 are checked.
    ASSERT_EQ(c.workbench().pages()->count(), 54);
    EXPECT_EQ(c.workbench().pages()->tabText(0), q("首页面"));
    EXPECT_EQ(c.workbench().pages()->tabText(1), q("主控台"));
    EXPECT_EQ(c.workbench().pages()->tabText(2), q("C"));
    EXPECT_EQ(c.workbench().pages()->tabText(27), q("B"));
    EXPECT_EQ(c.workbench().pages()->tabText(53), q("ZZ"));
    // Pages are chosen by buttons: no tab row, and the pages fill the control.
    EXPECT_TRUE(c.navigation().tabs()->tabBar()->isHidden());
    EXPECT_TRUE(c.workbench().pages()->tabBar()->isHidden());
    EXPECT_EQ(c.navigation().tabs()->currentIndex(), 0);
    EXPECT_EQ(c.workbench().pages()->currentIndex(), 0);
    // Only the business button starts checked, matching left tab 0.
    EXPECT_TRUE(c.navigation().businessButton()->isChecked());
    EXPECT_FALSE(c.navigation().managementButton()->isChecked());
    EXPECT_FALSE(c.navigation().collaborationButton()->isChecked());
    // Flow pages 2 to 16 hold one page box each; the pages after them are empty.
    for (int page = 2; page <= 16; ++page) {
        SCOPED_TRACE(page);
        // Template page - 2 belongs to page `page`. Template 0 is on page 2, and template 14 is on
        // page 16.
        EXPECT_EQ(c.workbench().templates()[page - 2].box->parentWidget(),
                  c.workbench().pages()->widget(page));
    }
    // children() counts every QObject child, layouts included, so these pages must hold nothing at
    // all.
    for (int page = 17; page < 54; ++page)
        EXPECT_TRUE(c.workbench().pages()->widget(page)->children().isEmpty());
}

TEST_F(MainWindowControlsTest, CaptionsAreTheSystemsTexts) {
    struct Case {
        const char* name;
        const char* caption;
    };
    // The runs of spaces in "标签4" and "标签5" leave room for the widgets placed over them, as the
    // gap test checks.
    const Case cases[] = {
        {"标签1", "Atrium 企业管理平台"},  {"标签2", " --- 协作管理 创新发展"},
        {"主_公司主页_标签", "公司主页"},  {"主_帮助_标签", "新手向导"},
        {"信息_标签", "正在读取数据 ..."}, {"标签4", "我的提醒               未读"},
        {"标签5", "显示最近        条"},   {"模块_图片框", "我的模块"},
        {"报表_图片框", "我的报表"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto* label = window.findChild<QLabel*>(q(k.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), q(k.caption));
    }
    EXPECT_EQ(c.home().workbenchButton()->text(), q("我的工作台"));
    // The return button's caption is checked through pageButtons().back(), not through its object
    // name.
    EXPECT_EQ(c.pageButtons().back()->text(), q("返回"));
    EXPECT_EQ(c.home().moduleSettingsButton()->text(), q("模块设置"));
    EXPECT_EQ(c.home().reportRefreshButton()->text(), q("报表刷新"));
    EXPECT_EQ(c.workbench().workbenchRelay()->text(), q("事件转移"));
    EXPECT_EQ(c.workbench().flowRelay()->text(), q("事件转移"));
    EXPECT_EQ(c.reminders().unreadOnlyBox()->text(), q("未读"));
    EXPECT_EQ(c.workbench().consoleTemplate()->text(), q("门诊管理"));
    EXPECT_EQ(c.navigation().businessButton()->text(), q("业务"));
    EXPECT_TRUE(c.navigation().businessButton()->isCheckable());
}

// isHidden reports only whether a widget was hidden explicitly. It does not depend on the window
// being shown, so these checks work on a window that was never shown.
TEST_F(MainWindowControlsTest, HiddenControlsStartHidden) {
    for (const char* name : {"信息_标签", "执行功能", "流程功能", "状态条1", "下_超级按钮",
                             "右_超级按钮", "主_返回_超级按钮", "真_流程箭头1", "真_流程箭头15"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(control(name)->isHidden());
    }
    for (const char* name : {"真_工作台", "真_流程按钮1", "真_流程按钮15", "状态外形框1"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(control(name)->isHidden());
    }
}

// Controls that show no text of their own carry their object name as accessible name. The second
// group has visible text and is left with an empty accessible name.
TEST_F(MainWindowControlsTest, ControlsWithoutTextOfTheirOwnCarryTheirNameForScreenReaders) {
    for (const char* name :
         {"宽顶横条", "图片框1", "选择夹1", "选择夹2", "业务_树型框", "管理_树型框", "协作_树型框",
          "提醒_超级框", "模块_超级框", "报表_超级框", "编辑框1", "图片框4", "平台信息_外形框",
          "下_超级按钮", "右_超级按钮", "真_流程按钮3", "真_流程箭头3", "状态条1", "状态外形框1"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(control(name)->accessibleName(), q(name));
    }
    for (const char* name : {"标签1", "标签4", "主_返回_超级按钮", "选择框1", "真_工作台"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(control(name)->accessibleName().isEmpty());
    }
}

TEST_F(MainWindowControlsTest, EveryNamedControlHasATag) {
    int named = 0;
    // findChildren is recursive, so this covers every descendant of the client area at any depth.
    for (QWidget* w : c.client()->findChildren<QWidget*>()) {
        // The window's own controls have Chinese names; Qt's inner widgets do not.
        const QString name = w->objectName();
        // A name counts as one of the window's own controls if it has any UTF-16 unit above 0x7F.
        // Unnamed widgets have an empty name, so none_of is true for them and they are skipped
        // too.
        if (std::none_of(name.begin(), name.end(), [](QChar ch) { return ch.unicode() > 0x7F; })) {
            continue;
        }
        SCOPED_TRACE(w->objectName().toStdString());
        // Every such control must carry the kTagProperty dynamic property, even when the property
        // holds no number.
        EXPECT_TRUE(w->property(kTagProperty).isValid());
        ++named;
    }
    // Header 8, left panel 19, centre 6, home page 12, console 2, flow pages 45, status 6.
    EXPECT_EQ(named, 98);
    EXPECT_EQ(controlTag(c.workbench().consoleTemplate()), q("101"));
    // Button tags are 100000 + 1000·n + 1 for flow page n, counted from 1: template 0 gets 101001
    // and template 14 gets 115001. Arrows use 200000 in place of 100000.
    EXPECT_EQ(controlTag(c.workbench().templates()[0].button), q("101001"));
    EXPECT_EQ(controlTag(c.workbench().templates()[14].button), q("115001"));
    EXPECT_EQ(controlTag(c.workbench().templates()[0].arrow), q("201001"));
    EXPECT_EQ(controlTag(c.workbench().templates()[14].arrow), q("215001"));
}

TEST_F(MainWindowControlsTest, FindsTemplatesByTagNumber) {
    EXPECT_EQ(findTaggedControl(&window, 101), c.workbench().consoleTemplate());
    for (int n = 1; n <= kFlowPageCount; ++n) {
        SCOPED_TRACE(n);
        // For n = 15 this looks up 116001 - 1000 = 115001 for the button and 215001 for the arrow.
        EXPECT_EQ(findTaggedControl(&window, 100001 + 1000 * n),
                  c.workbench().templates()[n - 1].button);
        EXPECT_EQ(findTaggedControl(&window, 200001 + 1000 * n),
                  c.workbench().templates()[n - 1].arrow);
    }
    // Untagged controls carry no number, not 0.
    EXPECT_EQ(findTaggedControl(&window, 0), nullptr);
    EXPECT_EQ(findTaggedControl(&window, 102), nullptr);
    // A null root finds nothing rather than failing.
    EXPECT_EQ(findTaggedControl(nullptr, 101), nullptr);

    // A tag that goes on with a title is found by its number.
    setControlTag(c.workbench().consoleTemplate(), q("7采购管理"));
    EXPECT_EQ(findTaggedControl(&window, 7), c.workbench().consoleTemplate());
    EXPECT_EQ(findTaggedControl(&window, 101), nullptr);
}

TEST_F(MainWindowControlsTest, CopiesOfAnImageButtonStandBesideItWithTheirOwnTag) {
    // The copy is placed as a sibling of the template, in the same box and with the same
    // rectangle.
    QToolButton* copy = copyImageButton(c.workbench().templates()[1].button);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parentWidget(), c.workbench().templates()[1].box);
    EXPECT_EQ(copy->geometry(), c.workbench().templates()[1].button->geometry());
    // The copy has no object name, so lookups by name still find only the template. Only the tag
    // tells the two apart.
    EXPECT_TRUE(copy->objectName().isEmpty());
    // A copy starts with the template's tag. It becomes findable on its own only after it is given
    // a different number.
    EXPECT_EQ(controlTag(copy), q("102001"));
    setControlTag(copy, q("102002销售订单"));
    EXPECT_EQ(findTaggedControl(&window, 102002), copy);
    // With two tags that differ, each number finds its own widget.
    EXPECT_EQ(findTaggedControl(&window, 102001), c.workbench().templates()[1].button);
    // The hidden arrow template gives hidden copies.
    EXPECT_TRUE(copyImageButton(c.workbench().templates()[0].arrow)->isHidden());
}

// The tree has three headings with 2, 3 and 4 leaves, nine leaves in all. Leaf values run from
// 10000001 on the first leaf to 10000009 on the last.
TEST_F(MainWindowControlsTest, CooperationTreeHoldsItsFixedItems) {
    QTreeWidget* tree = c.navigation().collaborationTree();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    const char* headings[] = {"事务", "提醒", "通讯"};
    const int leaves[] = {2, 3, 4};
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem* heading = tree->topLevelItem(i);
        EXPECT_EQ(heading->text(0), q(headings[i]));
        // Headings carry 0 in both roles. Leaves carry their own value and icon index.
        EXPECT_EQ(heading->data(0, kItemValueRole).toInt(), 0);
        EXPECT_EQ(heading->data(0, kIconIndexRole).toInt(), 0);
        EXPECT_EQ(heading->childCount(), leaves[i]);
    }
    QTreeWidgetItem* first = tree->topLevelItem(0)->child(0);
    EXPECT_EQ(first->text(0), q("发起事务"));
    EXPECT_EQ(first->data(0, kItemValueRole).toInt(), 10000001);
    EXPECT_EQ(first->data(0, kIconIndexRole).toInt(), 1);
    QTreeWidgetItem* last = tree->topLevelItem(2)->child(3);
    EXPECT_EQ(last->text(0), q("监控中心"));
    EXPECT_EQ(last->data(0, kItemValueRole).toInt(), 10000009);
    EXPECT_EQ(last->data(0, kIconIndexRole).toInt(), 5);
    // Icon index 5 produces an actual icon, not a null one.
    EXPECT_FALSE(last->icon(0).isNull());
}

TEST_F(MainWindowControlsTest, ListsHaveTheirColumns) {
    QTreeWidget* reminders = c.reminders().list();
    ASSERT_EQ(reminders->columnCount(), 2);
    EXPECT_EQ(reminders->headerItem()->text(0), q("提醒标题"));
    EXPECT_EQ(reminders->headerItem()->text(1), q("发起人"));
    // The reminders list keeps its header row visible, unlike a tree whose header was hidden.
    EXPECT_FALSE(reminders->isHeaderHidden());
    // "我的模块": large icons with their captions below, in a grid that wraps.
    EXPECT_EQ(c.home().moduleList()->viewMode(), QListView::IconMode);
    EXPECT_TRUE(c.home().moduleList()->isWrapping());
    // Modules use 32×32 icons and reports use 16×16.
    EXPECT_EQ(c.home().moduleList()->iconSize(), QSize(32, 32));
    EXPECT_EQ(c.home().reportList()->iconSize(), QSize(16, 16));
    // The module list starts empty. Nothing is loaded at construction.
    EXPECT_EQ(c.home().moduleList()->count(), 0);
}

// Each caption leaves a run of spaces, and a widget must sit inside the horizontal span those
// spaces take in the caption's font. Both widgets share the caption's parent, so their x values
// compare directly with the caption's.
TEST_F(MainWindowControlsTest, CountAndEditBoxSitInTheGapsOfTheirCaptions) {
    auto expectInGap = [](const QLabel* caption, const QWidget* inside, const QString& before,
                          int spaces) {
        const QFontMetrics metrics(caption->font());
        // gapStart is the caption's x plus the width of the text before the spaces. gapEnd adds
        // the width of the spaces as well.
        const int gapStart = caption->x() + metrics.horizontalAdvance(before);
        const int gapEnd =
            caption->x() + metrics.horizontalAdvance(before + QString(spaces, QLatin1Char(' ')));
        EXPECT_GE(inside->x(), gapStart);
        // geometry().right() is x + width - 1, so the widget's last pixel column must lie within
        // the gap.
        EXPECT_LE(inside->geometry().right(), gapEnd);
        EXPECT_GE(inside->width(), 20);
        EXPECT_EQ(inside->parentWidget(), caption->parentWidget());
    };
    // "我的提醒" is followed by 15 spaces in "标签4", and "显示最近" by 8 spaces in "标签5".
    expectInGap(c.reminders().caption(), c.reminders().unreadCount(), q("我的提醒"), 15);
    expectInGap(c.reminders().countCaption(), c.reminders().countBox(), q("显示最近"), 8);
}

TEST_F(MainWindowControlsTest, MenuBarHasTheTwoMenusWithTheirItems) {
    const QList<QAction*> menus = window.menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), q("系统[&S]"));
    EXPECT_EQ(menus[1]->text(), q("帮助[&H]"));

    auto captions = [](const QMenu* menu) {
        QStringList texts;
        // Separators are recorded as "-" so that their positions in the menu are checked too.
        for (const QAction* a : menu->actions()) texts << (a->isSeparator() ? "-" : a->text());
        return texts;
    };
    EXPECT_EQ(captions(menus[0]->menu()), QStringList({q("查找模块(&F)"), "-", q("备份与恢复"), "-",
                                                       q("个人设置"), "-", q("注销"), q("退出")}));
    EXPECT_EQ(captions(menus[1]->menu()),
              QStringList({q("系统帮助"), q("系统客户端配置帮助"), "-", q("新手向导"), "-",
                           q("访问公司主页"), q("关于...")}));

    const MainWindowMenus& m = window.menus();
    // QAction::isVisible reports the action's own visible flag, so this holds on a window that has
    // not been shown.
    EXPECT_FALSE(m.系统客户端配置帮助->isVisible());
    EXPECT_TRUE(m.系统帮助->isVisible());
    EXPECT_EQ(window.findChild<QAction*>(q("退出")), m.退出);
    EXPECT_EQ(window.findChild<QAction*>(q("关于")), m.关于);
    // The order matters: QAction treats the first sequence as the primary shortcut, Ctrl+F.
    EXPECT_EQ(m.查找模块->shortcuts(),
              QList<QKeySequence>({QKeySequence(q("Ctrl+F")), QKeySequence(q("Ctrl+K"))}));
}

TEST_F(MainWindowControlsTest, TreeMenuIsAPopUpOnly) {
    const MainWindowMenus& m = window.menus();
    ASSERT_NE(m.树右键菜单, nullptr);
    EXPECT_EQ(m.树右键菜单->objectName(), q("树右键菜单"));
    QStringList texts;
    for (const QAction* a : m.树右键菜单->actions()) texts << a->text();
    EXPECT_EQ(texts, QStringList({q("刷新"), q("全部展开"), q("全部收缩")}));
    // The tree pop-up menu must not also appear as a menu on the menu bar.
    for (const QAction* a : window.menuBar()->actions()) EXPECT_NE(a->menu(), m.树右键菜单);
}

// Both timers are found by object name and are the same objects the accessors return. Neither runs
// straight after construction.
TEST_F(MainWindowControlsTest, TimersExistAndWait) {
    auto* clock2 = window.findChild<QTimer*>(q("时钟2"));
    auto* clock3 = window.findChild<QTimer*>(q("时钟3"));
    ASSERT_NE(clock2, nullptr);
    ASSERT_NE(clock3, nullptr);
    EXPECT_EQ(clock2, c.reminderTimer());
    EXPECT_EQ(clock3, c.onlineCheckTimer());
    EXPECT_FALSE(clock2->isActive());
    EXPECT_FALSE(clock3->isActive());
}
