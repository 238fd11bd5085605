// The trees, the tree menu and the home page's lists on a demo installation, with the real
// launcher and the record browser plug-in.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QToolButton>

#include "navigation/tree_items.h"
#include "shell/navigation_events.h"
#include "shell/startup.h"
#include "shell_fixture.h"
#include "support/when_modal_shown.h"

using namespace atrium;
using atrium::test::ShellFixture;

namespace {

QTreeWidgetItem* findItem(QTreeWidget* tree, const QString& text) {
    auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Double-clicks `item` and returns the rows the record browser listed (-1: no dialog opened).
// A tree, a report list or the icon list "我的模块".
template <class View, class Item>
int rowsShownByDoubleClick(View* tree, Item* item, QString* title = nullptr) {
    int rows = -1;
    test::WhenModalShown closer([&](QWidget* dialog) {
        if (auto* table = dialog->findChild<QTableWidget*>("记录浏览_表格"))
            rows = table->rowCount();
        if (title) *title = dialog->windowTitle();
        dialog->close();
    });
    tree->setCurrentItem(item);
    if constexpr (std::is_same_v<View, QListWidget>)
        emit tree->itemDoubleClicked(item);
    else
        emit tree->itemDoubleClicked(item, 0);
    return rows;
}

struct NavigationFixture : ShellFixture {
    NavigationFixture() {
        startMainWindow(session);
        connectNavigationEvents(session);
    }
};

}  // namespace

TEST(Navigation, DoubleClickedModulesOpenOverTheMainWindow) {
    NavigationFixture f;
    QTreeWidgetItem* order = findItem(f.c().navigation().businessTree(), "采购订单");
    ASSERT_TRUE(order);
    EXPECT_GT(rowsShownByDoubleClick(f.c().navigation().businessTree(), order), 0);
    // A group node starts nothing.
    EXPECT_EQ(rowsShownByDoubleClick(f.c().navigation().businessTree(), order->parent()), -1);

    // A report of the home page's list receives its report ID.
    ASSERT_GT(f.c().home().reportList()->topLevelItemCount(), 0);
    EXPECT_GE(rowsShownByDoubleClick(f.c().home().reportList(),
                                     f.c().home().reportList()->topLevelItem(0)),
              1);
    // "我的模块" of the demo account.
    ASSERT_GT(f.c().home().moduleList()->count(), 0);
    EXPECT_GE(rowsShownByDoubleClick(f.c().home().moduleList(), f.c().home().moduleList()->item(0)),
              0);
}

TEST(Navigation, SelectingItemsSwitchesTheWorkbenchPage) {
    NavigationFixture f;
    const auto& c = f.c();
    c.navigation().businessTree()->setCurrentItem(
        findItem(c.navigation().businessTree(), "销售管理"));
    EXPECT_EQ(c.workbench().pages()->currentIndex(), 3);
    EXPECT_FALSE(c.pageButtons().back()->isHidden());
    EXPECT_EQ(readPreference(f.demo.dir(), kStartPageKey), "3");

    c.navigation().managementTree()->setCurrentItem(
        findItem(c.navigation().managementTree(), "数据备份"));  // no workbench of that title
    EXPECT_EQ(c.workbench().pages()->currentIndex(), 0);
    EXPECT_TRUE(c.pageButtons().back()->isHidden());

    c.navigation().businessTree()->setCurrentItem(
        findItem(c.navigation().businessTree(), "财务管理"));
    EXPECT_EQ(c.workbench().pages()->currentIndex(), 15);
    c.navigation().collaborationTree()->setCurrentItem(
        findItem(c.navigation().collaborationTree(), "发起事务"));
    EXPECT_EQ(c.workbench().pages()->currentIndex(), 0);
    EXPECT_TRUE(c.pageButtons().back()->isHidden());
}

TEST(Navigation, ReportTypesLoadTheirReportsWhenFirstSelected) {
    NavigationFixture f;
    QTreeWidget* tree = f.c().navigation().managementTree();
    QTreeWidgetItem* reports = findItem(tree, "报表管理");
    ASSERT_TRUE(reports);
    ASSERT_GT(reports->childCount(), 0);
    QTreeWidgetItem* type = reports->child(0);
    EXPECT_EQ(type->childCount(), 0);
    tree->setCurrentItem(type);
    EXPECT_GT(type->childCount(), 0);
    EXPECT_TRUE(type->isExpanded());
    EXPECT_GT(rowsShownByDoubleClick(tree, type->child(0)), -1);
}

TEST(Navigation, TreeMenuActsOnTheTreeOfTheCurrentPage) {
    NavigationFixture f;
    const auto& c = f.c();
    const auto& m = f.window->menus();
    m.全部收缩->trigger();
    for (int i = 0; i < c.navigation().businessTree()->topLevelItemCount(); ++i)
        EXPECT_FALSE(c.navigation().businessTree()->topLevelItem(i)->isExpanded());
    m.全部展开->trigger();
    EXPECT_TRUE(findItem(c.navigation().businessTree(), "采购订单")->parent()->isExpanded());

    // 刷新 rebuilds the business tree: main nodes expanded again, groups collapsed.
    m.全部展开->trigger();
    m.刷新->trigger();
    EXPECT_TRUE(c.navigation().businessTree()->topLevelItem(0)->isExpanded());
    EXPECT_FALSE(c.navigation().businessTree()->topLevelItem(0)->child(0)->isExpanded());

    // On the cooperation page the menu changes nothing.
    f.window->selectNavigationTab(2);
    c.navigation().collaborationTree()->collapseAll();
    m.全部展开->trigger();
    EXPECT_FALSE(c.navigation().collaborationTree()->topLevelItem(0)->isExpanded());
}
