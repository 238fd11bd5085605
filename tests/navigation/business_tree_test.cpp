// The business tree built from a real SQLite database through the ODBC driver, in a real tree
// view offscreen.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include "dialogs/loading_window.h"
#include "navigation/business_tree.h"
#include "navigation/tree_fixture.h"
#include "navigation/tree_items.h"

using namespace atrium;
using atrium::test::dumpTree;
using atrium::test::replaced;
using atrium::test::TreeFixture;

namespace {

// Expected dump for an account with every module. Each line is indented two spaces per level and
// holds the caption, the icon index and a number; main nodes end in "+".
const char kAdministratorTree[] =
    "采购管理 6 1000000001 +\n"
    "  业务操作 2 100000001\n"
    "    采购订单 5 101\n"
    "    采购入库 5 102\n"
    "  增值扩展 4 100000003\n"
    "    采购分析 5 103\n"
    "销售管理 6 1000000003 +\n"
    "  业务操作 2 100000001\n"
    "    销售报价 5 302\n"
    "    销售退货 5 304\n"
    "  业务辅助 3 100000002\n"
    "    销售单 5 301\n"
    "系统设置 6 1000000005 +\n";

}  // namespace

// The same expected tree for "manager" and "MANAGER" shows that the account is matched without
// regard to case.
TEST(BusinessTree, ShowsTheModulesEachRoleMayUse) {
    struct Case {
        const char* account;
        const char* tree;
    };
    const Case cases[] = {
        // Every enabled module; 分析管理 (2) and 数据管理 (4) get no node but count.
        {"manager", kAdministratorTree},
        {"MANAGER", kAdministratorTree},
        // 销售单 is granted twice; 停用模块 is granted but disabled; 分析管理 counts first.
        {"zhang",
         "销售管理 6 1000000002 +\n"
         "  业务操作 2 100000001\n"
         "    销售报价 5 302\n"
         "  业务辅助 3 100000002\n"
         "    销售单 5 301\n"
         "    销售单 5 301\n"
         "系统设置 6 1000000003 +\n"},
        // A role text holding a quote; its 数据管理 grant shows in the management tree only.
        {"obrien",
         "采购管理 6 1000000001 +\n"
         "  业务操作 2 100000001\n"
         "    采购订单 5 101\n"},
        // No system_password row: the empty role, without grants.
        {"nobody", ""},
    };
    // One fixture and one tree serve every case, so each build must replace what the previous
    // account left.
    TreeFixture f;
    QTreeWidget tree;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        f.logIn(c.account);
        buildBusinessTree(f.db.connection, &tree, f.account);
        EXPECT_EQ(dumpTree(tree), c.tree);
    }
}

TEST(BusinessTree, RebuildStartsFromAnEmptyTreeAndReadsTheTablesAgain) {
    TreeFixture f;
    QTreeWidget tree;
    buildBusinessTree(f.db.connection, &tree, f.account);
    // Expansion is changed before the rebuild, and the expected dump is unaffected, so a rebuild
    // sets each node afresh.
    tree.topLevelItem(0)->child(0)->setExpanded(true);
    tree.topLevelItem(1)->setExpanded(false);
    f.db.run("update system_soft set [状态]='N' where [模块身份证]=103");
    buildBusinessTree(f.db.connection, &tree, f.account);
    EXPECT_EQ(dumpTree(tree),
              replaced(kAdministratorTree, "  增值扩展 4 100000003\n    采购分析 5 103\n", ""));
}

TEST(BusinessTree, ItemsShowTheIconOfTheirIndex) {
    TreeFixture f;
    QTreeWidget tree;
    buildBusinessTree(f.db.connection, &tree, f.account);
    QTreeWidgetItem* main = tree.topLevelItem(0);
    QTreeWidgetItem* leaf = main->child(0)->child(0);
    EXPECT_EQ(main->icon(0).pixmap(16).toImage(), treeIcon(6).pixmap(16).toImage());
    EXPECT_EQ(leaf->icon(0).pixmap(16).toImage(), treeIcon(5).pixmap(16).toImage());
}

// Ten main modules plus one under 数据管理, starting the progress at 5. The result of 65 is 5 + 10 *
// 6, so the 数据管理 main node makes no node and no step.
TEST(BusinessTree, EachMainNodeAdvancesTheLoadingWindowBySix) {
    TreeFixture f;
    f.db.run("delete from system_soft");
    for (int i = 1; i <= 10; ++i)
        f.db.run(
            "insert into system_soft ([模块名称],[主模块名称],[主模块编号],[顺序],[标],"
            "[模块身份证],[模块编号],[状态]) values ('模块" +
            std::to_string(i) + "','主模块" + std::to_string(i) + "'," + std::to_string(i) +
            ",1,'2'," + std::to_string(i) + ",'M" + std::to_string(i) + "','Y')");
    f.db.run(
        "insert into system_soft ([模块名称],[主模块名称],[主模块编号],[顺序],[标],"
        "[模块身份证],[模块编号],[状态]) values ('数据备份','数据管理',11,1,'2',401,'M401','Y')");

    QTreeWidget tree;
    auto* loading = new LoadingWindow;
    loading->setProgressPosition(5);
    buildBusinessTree(f.db.connection, &tree, f.account, loading);
    EXPECT_EQ(tree.topLevelItemCount(), 10);
    EXPECT_EQ(loading->progressPosition(), 65);
    delete loading;
}

TEST(BusinessTree, CarriesOnWhenTheLoadingWindowGoesAwayDuringTheBuild) {
    TreeFixture f;
    QTreeWidget tree;
    QPointer<LoadingWindow> loading = new LoadingWindow;
    // The timer fires inside the build, which processes events while reading. The QPointer lets
    // both the build and the test see the deletion.
    QTimer::singleShot(0, [&] { delete loading.data(); });
    buildBusinessTree(f.db.connection, &tree, f.account, loading);
    EXPECT_TRUE(loading.isNull());
    EXPECT_EQ(dumpTree(tree), kAdministratorTree);
}

TEST(BusinessTree, AFailedQueryLeavesTheTreeEmpty) {
    TreeFixture f;
    QTreeWidget tree;
    buildBusinessTree(f.db.connection, &tree, f.account);
    f.db.run("drop table system_soft");
    buildBusinessTree(f.db.connection, &tree, f.account);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

TEST(BusinessTree, ARefreshArrivingDuringTheBuildLeavesItToTheRunningBuild) {
    TreeFixture f;
    QTreeWidget tree;
    int nestedBuilds = 0;
    // This nested build starts while the outer build is still reading rows.
    QTimer::singleShot(0, [&] {
        ++nestedBuilds;
        buildBusinessTree(f.db.connection, &tree, f.account);
    });
    buildBusinessTree(f.db.connection, &tree, f.account);
    EXPECT_EQ(nestedBuilds, 1);  // window messages are processed while the rows are read
    // After the nested build the tree holds a single copy of the administrator tree, not two.
    EXPECT_EQ(dumpTree(tree), kAdministratorTree);
    // The tree is free for the next build.
    buildBusinessTree(f.db.connection, &tree, f.account);
    EXPECT_EQ(dumpTree(tree), kAdministratorTree);
}

TEST(BusinessTree, StopsWhenTheTreeIsDeletedDuringTheBuild) {
    TreeFixture f;
    QPointer<QTreeWidget> tree = new QTreeWidget;
    QTimer::singleShot(0, [&] { delete tree.data(); });
    buildBusinessTree(f.db.connection, tree, f.account);
    // The build must stop without touching the deleted tree; reaching this line with a null
    // pointer is the check.
    EXPECT_TRUE(tree.isNull());
}

TEST(BusinessTree, SendsTheRoleQueryWithTheRoleQuoted) {
    TreeFixture f;
    f.logIn("obrien");
    QTreeWidget tree;
    buildBusinessTree(f.db.connection, &tree, f.account);
    // The account row is read first, then the granted and enabled modules in main-number and order
    // sequence. The role O'Brien is quoted by doubling its apostrophe.
    EXPECT_EQ(f.statements(),
              (std::vector<std::string>{
                  "select * from system_password where [登陆名]='obrien';",
                  "select system_soft.* from system_soft,system_soft_limit where "
                  "system_soft.[模块编号]=system_soft_limit.[模块编号] and "
                  "system_soft_limit.[角色策略]='O''Brien' and system_soft.[状态]='Y' order by "
                  "system_soft.[主模块编号],system_soft.[顺序];"}));
}
