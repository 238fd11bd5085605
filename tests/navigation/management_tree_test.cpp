// The management tree built from a real SQLite database through the ODBC driver, in a real tree
// view offscreen.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include "navigation/management_tree.h"
#include "navigation/tree_fixture.h"
#include "navigation/tree_items.h"

using namespace atrium;
using atrium::test::dumpTree;
using atrium::test::replaced;
using atrium::test::TreeFixture;

namespace {

// Report types come in the order the database returns its distinct types: on the embedded
// database that of the index on the type.
const char kAdministratorTree[] =
    "对象管理 0 0 +\n"
    "  客户(120) 2 601\n"
    "  供应商(3) 2 602\n"
    "单据管理 0 0\n"
    "  采购订业务管理(0) 3 702\n"
    "  销售业务管理(3) 3 701\n"
    "报表管理 0 0\n"
    "  库存报表 1 0\n"
    "  销售报表 1 0\n"
    "结存管理 0 0\n"
    "  日结存 4 802\n"
    "  月末结存 4 801\n"
    "分析管理 0 0\n"
    "  销售分析 5 201\n"
    "数据管理 0 0\n"
    "  数据备份 6 401\n";

// Builds into the given tree with a throwaway label and the label-showing flag on. The label is
// destroyed when this returns, so nothing of the build may still use it afterwards.
void build(TreeFixture& f, QTreeWidget& tree) {
    QLabel label;
    buildManagementTree(f.install.path(), f.db.connection, &tree, f.account, &label, true);
}

}  // namespace

TEST(ManagementTree, ShowsWhatEachRoleMayOpen) {
    struct Case {
        const char* account;
        const char* tree;
    };
    // From the tests' own notes, a trailing + marks the expanded heading, which in every case is
    // the first heading left after filtering.
    const Case cases[] = {
        {"manager", kAdministratorTree},
        // No closing reports and no 数据管理 module for 销售员.
        {"zhang",
         "对象管理 0 0 +\n"
         "  客户(120) 2 601\n"
         "单据管理 0 0\n"
         "  销售业务管理(3) 3 701\n"
         "报表管理 0 0\n"
         "  库存报表 1 0\n"
         "  销售报表 1 0\n"
         "分析管理 0 0\n"
         "  销售分析 5 201\n"},
        // No object grants: 对象管理 goes and the first heading left is expanded.
        {"obrien",
         "单据管理 0 0 +\n"
         "  采购订业务管理(0) 3 702\n"
         "报表管理 0 0\n"
         "  库存报表 1 0\n"
         "  销售报表 1 0\n"
         "数据管理 0 0\n"
         "  数据备份 6 401\n"},
        // The empty role: report types are not filtered by role.
        {"nobody",
         "报表管理 0 0 +\n"
         "  库存报表 1 0\n"
         "  销售报表 1 0\n"},
    };
    // One fixture and one tree serve all four accounts, so each build has to replace the previous
    // account's rows rather than add to them.
    TreeFixture f;
    QTreeWidget tree;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        f.logIn(c.account);
        build(f, tree);
        EXPECT_EQ(dumpTree(tree), c.tree);
    }
}

TEST(ManagementTree, ARoleCalled管理员SeesEverythingLikeTheBuiltInAccount) {
    TreeFixture f;
    // Only the role text of zhang changes here, so getting kAdministratorTree shows that the role
    // name alone grants the full tree.
    f.db.run("update system_password set [角色策略]='管理员' where [登陆名]='zhang'");
    f.logIn("zhang");
    QTreeWidget tree;
    build(f, tree);
    EXPECT_EQ(dumpTree(tree), kAdministratorTree);
}

TEST(ManagementTree, RefreshStartsFromEmptyCollapsedHeadingsAndCountsAgain) {
    TreeFixture f;
    QTreeWidget tree;
    build(f, tree);
    // Reports loaded under a report type and expanded headings do not survive a rebuild.
    QTreeWidgetItem* reportType = tree.topLevelItem(2)->child(0);
    addChildItem(reportType, "销售日报", 4, 901);
    reportType->setExpanded(true);
    tree.topLevelItem(3)->setExpanded(true);
    // One new customer and one sales slip dated today each raise a count by one. The expected tree
    // then differs from the administrator's only in 121 and 4.
    f.db.run("insert into kehu ([名称]) values ('c')");
    f.db.run("insert into xsd ([单据日期]) values ('" + TreeFixture::today() + "')");
    build(f, tree);
    const std::string expected = replaced(kAdministratorTree, "客户(120)", "客户(121)");
    EXPECT_EQ(dumpTree(tree), replaced(expected, "销售业务管理(3)", "销售业务管理(4)"));
}

TEST(ManagementTree, AccessFilesCompareTheDateBetweenHashes) {
    // The argument is the database kind, and kind 5 makes the dated counts compare the date
    // between hashes.
    TreeFixture f("5");
    // Made last, this one is the process's own installation: the kind must come from f's.
    TreeFixture processOwn("0");
    QTreeWidget tree;
    build(f, tree);
    const std::string today = TreeFixture::today();
    const std::vector<std::string> sent = f.statements();
    // Both form tables counted by date must use the hash form, with the trailing semicolon.
    for (const char* table : {"cgdd", "xsd"}) {
        const std::string count =
            std::string("select count([ID]) from ") + table + " where [单据日期]=#" + today + "#;";
        EXPECT_NE(std::find(sent.begin(), sent.end(), count), sent.end()) << count;
    }
}

TEST(ManagementTree, OtherDatabaseKindsCompareTheDateBetweenQuotes) {
    // The empty kind is included, so an unset kind must also fall back to quoted dates.
    for (const char* kind : {"0", "4", "7", ""}) {
        SCOPED_TRACE(kind);
        TreeFixture f(kind);
        QTreeWidget tree;
        build(f, tree);
        const std::vector<std::string> sent = f.statements();
        const std::string count =
            "select count([ID]) from xsd where [单据日期]='" + TreeFixture::today() + "';";
        EXPECT_NE(std::find(sent.begin(), sent.end(), count), sent.end());
    }
}

TEST(ManagementTree, SendsTheStatementsOfARestrictedRoleWithTheRoleQuoted) {
    TreeFixture f;
    f.logIn("obrien");
    QTreeWidget tree;
    build(f, tree);
    // The whole statement list is compared, so order matters. The role is read from
    // system_password first, and O'Brien's apostrophe is doubled in every filtered query. No
    // object table is counted, only cgdd is counted by date with select now() sent just before,
    // and no closing-report query is sent.
    EXPECT_EQ(
        f.statements(),
        (std::vector<std::string>{
            "select * from system_password where [登陆名]='obrien';",
            "select system_dx.* from guize_cl,system_dx where guize_cl.[权限策略]='O''Brien' and "
            "guize_cl.[对象类型]=system_dx.[对象名称] and system_dx.[状态]='Y' order by "
            "system_dx.[序号];",
            "select setup_biaodan.* from guize_cl_yw ,setup_biaodan where "
            "guize_cl_yw.[角色]='O''Brien' and setup_biaodan.[表单名称]=guize_cl_yw.[业务名称] and "
            "setup_biaodan.[显示状态]='Y' order by setup_biaodan.[表单名称],setup_biaodan.[序号];",
            "select now()",
            "select count([ID]) from cgdd where [单据日期]='" + TreeFixture::today() + "';",
            "select distinct [报表类型] from system_bb",
            "select system_soft.* from system_soft,system_soft_limit where "
            "system_soft.[主模块名称]='分析管理' and "
            "system_soft.[模块编号]=system_soft_limit.[模块编号] "
            "and system_soft_limit.[角色策略]='O''Brien' and system_soft.[状态]='Y' order by "
            "system_soft.[主模块编号],system_soft.[顺序];",
            "select system_soft.* from system_soft,system_soft_limit where "
            "system_soft.[主模块名称]='数据管理' and "
            "system_soft.[模块编号]=system_soft_limit.[模块编号] "
            "and system_soft_limit.[角色策略]='O''Brien' and system_soft.[状态]='Y' order by "
            "system_soft.[主模块编号],system_soft.[顺序];",
        }));
}

TEST(ManagementTree, AdministratorCountsEveryObjectAndFormAndReadsTheClosingReports) {
    TreeFixture f;
    QTreeWidget tree;
    build(f, tree);
    const std::string today = TreeFixture::today();
    const std::vector<std::string> sent = f.statements();
    const std::vector<std::string> expected{
        "select * from system_dx where [状态]='Y' order by [序号];",
        "select count([ID]) from kehu",
        "select count([ID]) from gongyingshang",
        "select * from setup_biaodan where [显示状态]='Y' order by [表单名称],[序号];",
        "select now()",
        "select count([ID]) from cgdd where [单据日期]='" + today + "';",
        "select now()",
        "select count([ID]) from xsd where [单据日期]='" + today + "';",
        "select distinct [报表类型] from system_bb",
        "select [模块身份证],[报表标题],[顺序] from system_jcbb order by [顺序];",
        "select * from system_soft where [主模块名称]='分析管理' and [状态]='Y' order by "
        "[主模块编号],[顺序];",
        "select * from system_soft where [主模块名称]='数据管理' and [状态]='Y' order by "
        "[主模块编号],[顺序];",
    };
    // Unlike the restricted role, this account sends no system_password lookup and no role joins.
    // It also counts every object table without a date and reads system_jcbb for the closing
    // reports. A select now() precedes each of the two dated counts.
    EXPECT_EQ(sent, expected);
}

TEST(ManagementTree, ShowsTheLabelWhileBuildingAndHidesItAtTheEnd) {
    TreeFixture f;
    for (bool showLabel : {true, false}) {
        SCOPED_TRACE(showLabel);
        QWidget window;
        auto* tree = new QTreeWidget(&window);
        auto* label = new QLabel(QStringLiteral("正在读取数据 ..."), &window);
        label->hide();
        window.show();
        bool visibleDuringBuild = !showLabel;
        // The zero timer fires only when the build lets events run, so it samples the label's
        // visibility mid-build. The flag starts at the opposite of the expected value, so each
        // pass also fails if the timer never fires.
        QTimer::singleShot(0, [&] { visibleDuringBuild = label->isVisible(); });
        buildManagementTree(f.install.path(), f.db.connection, tree, f.account, label, showLabel);
        EXPECT_EQ(visibleDuringBuild, showLabel);
        EXPECT_FALSE(label->isVisible());
        EXPECT_EQ(dumpTree(*tree), kAdministratorTree);
    }
}

TEST(ManagementTree, ARefreshArrivingDuringTheBuildLeavesItToTheRunningBuild) {
    TreeFixture f;
    QTreeWidget tree;
    int nestedBuilds = 0;
    // The timer asks for a second build while the first is letting events run. A count of 1 shows
    // the request did arrive, and the intact tree shows the running build finished unharmed.
    QTimer::singleShot(0, [&] {
        ++nestedBuilds;
        build(f, tree);
    });
    build(f, tree);
    EXPECT_EQ(nestedBuilds, 1);
    EXPECT_EQ(dumpTree(tree), kAdministratorTree);
}

TEST(ManagementTree, StopsWhenTheTreeIsDeletedDuringTheBuild) {
    TreeFixture f;
    QWidget window;
    QPointer<QTreeWidget> tree = new QTreeWidget(&window);
    auto* label = new QLabel(&window);
    window.show();
    // The tree is deleted from inside the build's event processing. The QPointer turns null so the
    // check below can tell, and the label must still end hidden.
    QTimer::singleShot(0, [&] { delete tree.data(); });
    buildManagementTree(f.install.path(), f.db.connection, tree, f.account, label, true);
    EXPECT_TRUE(tree.isNull());
    EXPECT_FALSE(label->isVisible());
}

TEST(ManagementTree, AFailedQueryLeavesItsHeadingOut) {
    TreeFixture f;
    // Dropping system_jcbb makes the closing-report query fail, which removes 结存管理 together with
    // its two rows.
    f.db.run("drop table system_jcbb");
    f.db.run("drop table kehu");  // the count of 客户 cannot be read
    QTreeWidget tree;
    build(f, tree);
    const std::string expected = replaced(kAdministratorTree, "客户(120)", "客户()");
    // The failed kehu count only empties the brackets, so 客户 keeps its row.
    EXPECT_EQ(dumpTree(tree),
              replaced(expected, "结存管理 0 0\n  日结存 4 802\n  月末结存 4 801\n", ""));
}
