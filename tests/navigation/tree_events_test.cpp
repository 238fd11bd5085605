/*
 * Tests the helpers behind the navigation trees. They strip a count in parentheses from item text,
 * build the role-filtered report query, load the reports of a report-type item on demand, and turn
 * a clicked leaf into a start request. The fixture fills one object, one form, three reports and
 * one report grant, then adds the four management headings with icon 0 and value 0. Tests hang
 * child items under those headings and hand the same connection to loadReportsOfType and
 * managementLeafRequest. A request carries a name and id as text plus an optional third override,
 * and an empty result means the item opens nothing.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "company/role.h"
#include "config/process_state.h"
#include "navigation/tree_events.h"
#include "navigation/tree_items.h"
#include "support/test_database.h"

using namespace atrium;

namespace {

// Management-tree-like items over a database with objects, forms and reports.
struct Fixture {
    test::TestDatabase db;
    QTreeWidget tree;
    QTreeWidgetItem *objects, *forms, *reports, *data;

    Fixture() {
        // processState is shared by every test in the process, so each fixture points the
        // installation folder at its own database folder before any helper runs.
        processState().installationDir = db.dir.path();
        test::createCompanySchema(db.connection);
        db.run("insert into system_dx ([对象名称],[模块身份证]) values ('客户',301)");
        db.run("insert into setup_biaodan ([表单名称],[模块身份证]) values ('销售单',401)");
        // Report 9's title starts with a Latin letter, so it sorts ahead of 销售日报 by title. Report
        // 8 has the type 库存, so loading the type 销售 leaves it out.
        db.run(
            "insert into system_bb ([ID],[报表标题],[报表类型],[模块身份证],[报表编号]) values "
            "(7,'销售日报','销售',501,'B1'),(8,'库存表','库存',502,'B2'),(9,'A销售周报','销售',503,"
            "'B3')");
        // Only B1 is granted to 销售员, so a restricted load of 全部 returns just 销售日报.
        db.run("insert into system_limit_bb ([报表编号],[角色策略]) values ('B1','销售员')");
        objects = addTopLevelItem(&tree, "对象管理", 0, 0);
        forms = addTopLevelItem(&tree, "单据管理", 0, 0);
        reports = addTopLevelItem(&tree, "报表管理", 0, 0);
        data = addTopLevelItem(&tree, "数据管理", 0, 0);
    }
};

}  // namespace

// Everything from the opening parenthesis on is dropped, and text without one is kept whole. A
// leading parenthesis leaves an empty name.
TEST(TreeEvents, TextBeforeParenthesis) {
    EXPECT_EQ(textBeforeParenthesis("客户(120)"), "客户");
    EXPECT_EQ(textBeforeParenthesis("采购管理"), "采购管理");
    EXPECT_EQ(textBeforeParenthesis("(x)"), "");
}

// The administrator 管理员 reads system_bb directly and adds a type condition only when the type is
// not 全部. Any other role joins system_limit_bb on 报表编号, and a quote in the role is doubled so 销售'员
// stays one literal. The texts are compared exactly, trailing semicolon included.
TEST(TreeEvents, ReportQueriesByRoleAndType) {
    EXPECT_EQ(reportsOfTypeQuery("管理员", "全部"),
              "select [模块身份证],[报表标题] from system_bb order by [报表标题]");
    EXPECT_EQ(reportsOfTypeQuery("管理员", "销售"),
              "select [模块身份证],[报表标题] from system_bb where system_bb.[报表类型]='销售' "
              "order by [报表标题];");
    const std::string restricted =
        "select system_bb.[模块身份证],system_bb.[报表标题] from system_bb,system_limit_bb where "
        "system_bb.[报表编号]=system_limit_bb.[报表编号] and system_limit_bb.[角色策略]='销售''员";
    EXPECT_EQ(reportsOfTypeQuery("销售'员", "全部"),
              restricted + "' order by system_bb.[报表标题];");
    EXPECT_EQ(reportsOfTypeQuery("销售'员", "库存"),
              restricted + "' and system_bb.[报表类型]='库存' order by system_bb.[报表标题];");
}

TEST(TreeEvents, ReportsOfATypeLoadOnceInTitleOrder) {
    Fixture f;
    QTreeWidgetItem* sales = addChildItem(f.reports, "销售", 1, 0);
    QTreeWidgetItem* empty = addChildItem(f.reports, "财务", 1, 0);
    EXPECT_TRUE(isLeafUnder(sales, "报表管理"));
    // kUnrestrictedRole loads every report of the type. The two 销售 reports come back in title
    // order: child 0 is A销售周报 (503) and child 1 is 销售日报 (501), with icon 4.
    loadReportsOfType(f.db.connection, sales, kUnrestrictedRole);
    ASSERT_EQ(sales->childCount(), 2);
    EXPECT_EQ(sales->child(0)->text(0), "A销售周报");
    EXPECT_EQ(itemValue(sales->child(1)), 501);
    EXPECT_EQ(iconIndex(sales->child(1)), 4);
    loadReportsOfType(f.db.connection, sales, kUnrestrictedRole);  // selected again: nothing added
    EXPECT_EQ(sales->childCount(), 2);
    // Once it has children, the type item is no longer a leaf under 报表管理.
    EXPECT_FALSE(isLeafUnder(sales, "报表管理"));

    QTreeWidgetItem* all = addChildItem(f.reports, "全部", 1, 0);
    loadReportsOfType(f.db.connection, all, "销售员");  // only the granted report
    ASSERT_EQ(all->childCount(), 1);
    EXPECT_EQ(all->child(0)->text(0), "销售日报");

    // A type without reports stays a leaf and opens as itself with the id 0.
    loadReportsOfType(f.db.connection, empty, kUnrestrictedRole);
    EXPECT_EQ(empty->childCount(), 0);
    auto request = managementLeafRequest(f.db.connection, empty);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->ref.name, "财务");
    EXPECT_EQ(request->ref.id, "0");
    EXPECT_FALSE(request->thirdOverride);
}

// Each heading's leaf produces a different request. An object leaf drops its count and uses its
// value as id. A form leaf resolves to the form name 销售单, which also becomes the third override. A
// report leaf passes its system_bb [ID]. A data-management leaf passes its text and value
// unchanged.
TEST(TreeEvents, ManagementLeavesNameWhatTheyStart) {
    Fixture f;
    QTreeWidgetItem* customer = addChildItem(f.objects, "客户(120)", 2, 301);
    QTreeWidgetItem* form = addChildItem(f.forms, "销售业务管理(3)", 3, 401);
    QTreeWidgetItem* type = addChildItem(f.reports, "销售", 1, 0);
    loadReportsOfType(f.db.connection, type, kUnrestrictedRole);
    // Index 1 because A销售周报 sorts ahead of it by title.
    QTreeWidgetItem* report = type->child(1);  // 销售日报, id 501
    QTreeWidgetItem* module = addChildItem(f.data, "数据备份", 6, 7001);

    auto object = managementLeafRequest(f.db.connection, customer);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->ref.name, "客户");
    EXPECT_EQ(object->ref.id, "301");
    EXPECT_FALSE(object->thirdOverride);

    auto document = managementLeafRequest(f.db.connection, form);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->ref.name, "销售单");
    EXPECT_EQ(document->thirdOverride, "销售单");

    auto shown = managementLeafRequest(f.db.connection, report);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->ref.name, "销售日报");
    EXPECT_EQ(shown->ref.id, "501");
    // The third override is the report's [ID] column (7), not its module id 501.
    EXPECT_EQ(shown->thirdOverride, "7");

    auto plain = managementLeafRequest(f.db.connection, module);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->ref.name, "数据备份");
    EXPECT_EQ(plain->ref.id, "7001");
    EXPECT_TRUE(isLeafUnder(module, "数据管理"));

    EXPECT_FALSE(managementLeafRequest(f.db.connection, f.objects));  // a heading with children
    EXPECT_FALSE(managementLeafRequest(f.db.connection, type));       // a loaded report type
}

// Only the module item under a group yields a request. The main module and group items carry
// values but return none.
TEST(TreeEvents, OnlyBusinessLeavesStartModules) {
    QTreeWidget tree;
    // These values are the ones businessTreeNodes gives a first main module and its 业务操作 group.
    QTreeWidgetItem* main = addTopLevelItem(&tree, "采购管理", 6, 1000000001);
    QTreeWidgetItem* group = addChildItem(main, "业务操作", 2, 100000001);
    QTreeWidgetItem* leaf = addChildItem(group, "采购订单", 5, 1002);
    EXPECT_FALSE(businessLeafRequest(main));
    EXPECT_FALSE(businessLeafRequest(group));
    auto request = businessLeafRequest(leaf);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->ref.name, "采购订单");
    EXPECT_EQ(request->ref.id, "1002");
    EXPECT_FALSE(request->thirdOverride);
}
