// The statement texts of the two trees, the grouping of the business tree and the item texts of
// the management tree, without a window or a database.
#include <gtest/gtest.h>

#include "navigation/business_tree.h"
#include "navigation/management_tree.h"

using namespace atrium;

namespace {

// Pairs one query builder with its expected text for the administrator and for the role 销售员. query
// is a plain function pointer, so builders with more parameters must be wrapped.
struct QueryCase {
    const char* what;
    std::string (*query)(const std::string& role);
    const char* admin;       // for "管理员"
    const char* restricted;  // for the role 销售员
};

// Binds the main-module name so mainModuleModulesQuery fits the one-argument signature of
// QueryCase.
std::string analysisModules(const std::string& role) {
    return mainModuleModulesQuery(role, "分析管理");
}
std::string dataModules(const std::string& role) {
    return mainModuleModulesQuery(role, "数据管理");
}

// Administrator texts read a single table with its visibility filter. Restricted texts join the
// grant table on the role and qualify every column. Spacing such as "guize_cl_yw ," is compared
// exactly.
const QueryCase kQueries[] = {
    {"modules", businessModulesQuery,
     "select * from system_soft where [状态]='Y' order by [主模块编号],[顺序];",
     "select system_soft.* from system_soft,system_soft_limit where "
     "system_soft.[模块编号]=system_soft_limit.[模块编号] and "
     "system_soft_limit.[角色策略]='销售员' and system_soft.[状态]='Y' order by "
     "system_soft.[主模块编号],system_soft.[顺序];"},
    {"objects", businessObjectsQuery, "select * from system_dx where [状态]='Y' order by [序号];",
     "select system_dx.* from guize_cl,system_dx where guize_cl.[权限策略]='销售员' and "
     "guize_cl.[对象类型]=system_dx.[对象名称] and system_dx.[状态]='Y' order by "
     "system_dx.[序号];"},
    {"forms", documentFormsQuery,
     "select * from setup_biaodan where [显示状态]='Y' order by [表单名称],[序号];",
     "select setup_biaodan.* from guize_cl_yw ,setup_biaodan where guize_cl_yw.[角色]='销售员' "
     "and setup_biaodan.[表单名称]=guize_cl_yw.[业务名称] and setup_biaodan.[显示状态]='Y' "
     "order by setup_biaodan.[表单名称],setup_biaodan.[序号];"},
    {"analysis modules", analysisModules,
     "select * from system_soft where [主模块名称]='分析管理' and [状态]='Y' order by "
     "[主模块编号],[顺序];",
     "select system_soft.* from system_soft,system_soft_limit where "
     "system_soft.[主模块名称]='分析管理' and system_soft.[模块编号]=system_soft_limit.[模块编号] "
     "and system_soft_limit.[角色策略]='销售员' and system_soft.[状态]='Y' order by "
     "system_soft.[主模块编号],system_soft.[顺序];"},
    {"data modules", dataModules,
     "select * from system_soft where [主模块名称]='数据管理' and [状态]='Y' order by "
     "[主模块编号],[顺序];",
     "select system_soft.* from system_soft,system_soft_limit where "
     "system_soft.[主模块名称]='数据管理' and system_soft.[模块编号]=system_soft_limit.[模块编号] "
     "and system_soft_limit.[角色策略]='销售员' and system_soft.[状态]='Y' order by "
     "system_soft.[主模块编号],system_soft.[顺序];"},
};

}  // namespace

// Only the exact role 管理员 gets the plain table.
TEST(TreeQueries, AdministratorReadsThePlainTablesOtherRolesJoinTheirGrants) {
    for (const QueryCase& c : kQueries) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.query("管理员"), c.admin);
        EXPECT_EQ(c.query("销售员"), c.restricted);
    }
}

// Each restricted text holds 销售员 once. Swapping it for O''Brien must match the output for O'Brien,
// so the quote is doubled and the role stays inside one literal.
TEST(TreeQueries, RoleTextIsQuotedSoItStaysOneValue) {
    for (const QueryCase& c : kQueries) {
        SCOPED_TRACE(c.what);
        std::string expected = c.restricted;
        expected.replace(expected.find("销售员"), std::string("销售员").size(), "O''Brien");
        EXPECT_EQ(c.query("O'Brien"), expected);
    }
    // The empty role is a restricted role like any other.
    EXPECT_NE(businessModulesQuery("").find("[角色策略]='' and"), std::string::npos);
}

// Neither builder takes a role, so every user reads all report types and closing reports.
TEST(TreeQueries, ReportTypesAndClosingReportsAreTheSameForEveryRole) {
    EXPECT_EQ(reportTypesQuery(), "select distinct [报表类型] from system_bb");
    EXPECT_EQ(closingReportsQuery(),
              "select [模块身份证],[报表标题],[顺序] from system_jcbb order by [顺序];");
}

namespace {

// Builds a TreeNode in its field order: text, icon, value, children.
TreeNode node(const std::string& text, int icon, long long value,
              std::vector<TreeNode> children = {}) {
    return {text, icon, value, std::move(children)};
}

}  // namespace

// Modules are grouped under their main module in first-seen order, then by tag: 2 under 业务操作, 3
// under 业务辅助, 4 under 增值扩展. Groups appear in tag order, so 销售单 (tag 3) comes first in the input
// yet its group follows 业务操作. Within a group modules keep input order, as 采购订单 before 采购入库 shows.
// Leaves take icon 5 and the module id, and main modules take icon 6.
TEST(BusinessTreeNodes, GroupsModulesByTagUnderTheirMainModules) {
    const std::vector<BusinessModule> modules{
        {"采购订单", "采购管理", 2, 101}, {"采购分析", "采购管理", 4, 103},
        {"采购入库", "采购管理", 2, 102}, {"销售单", "销售管理", 3, 301},
        {"销售报价", "销售管理", 2, 302},
    };
    const std::vector<TreeNode> expected{
        node("采购管理", 6, 1000000001,
             {node("业务操作", 2, 100000001, {node("采购订单", 5, 101), node("采购入库", 5, 102)}),
              node("增值扩展", 4, 100000003, {node("采购分析", 5, 103)})}),
        node("销售管理", 6, 1000000002,
             {node("业务操作", 2, 100000001, {node("销售报价", 5, 302)}),
              node("业务辅助", 3, 100000002, {node("销售单", 5, 301)})}),
    };
    EXPECT_EQ(businessTreeNodes(modules), expected);
}

// 分析管理 and 数据管理 get no node but still advance the main-module counter. 销售管理 is the second main
// module seen and gets 1000000002; 系统设置 is the fourth and gets 1000000004. 销售报价 joins the earlier
// 销售管理 node.
TEST(BusinessTreeNodes, ManagementMainModulesGetNoNodeButCountForTheValues) {
    const std::vector<BusinessModule> modules{
        {"销售分析", "分析管理", 2, 201}, {"销售单", "销售管理", 2, 301},
        {"数据备份", "数据管理", 2, 401}, {"系统参数", "系统设置", 2, 501},
        {"销售报价", "销售管理", 2, 302},
    };
    const std::vector<TreeNode> nodes = businessTreeNodes(modules);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].text, "销售管理");
    EXPECT_EQ(nodes[0].value, 1000000002);
    // A main module appearing again later keeps its first position.
    EXPECT_EQ(nodes[0].children.at(0).children.size(), 2u);
    EXPECT_EQ(nodes[1].text, "系统设置");
    EXPECT_EQ(nodes[1].value, 1000000004);
}

// Tags 1, 5, 0 and -2 put a module in no group, but its main module still gets a node with no
// children. Empty input gives no nodes.
TEST(BusinessTreeNodes, ModulesOfOtherTagsBelongToNoGroup) {
    const std::vector<BusinessModule> modules{{"系统参数", "系统设置", 1, 501},
                                              {"旧模块", "系统设置", 5, 502},
                                              {"新模块", "系统设置", 0, 503},
                                              {"负模块", "系统设置", -2, 504}};
    EXPECT_EQ(businessTreeNodes(modules), std::vector<TreeNode>{node("系统设置", 6, 1000000001)});
    EXPECT_TRUE(businessTreeNodes({}).empty());
}

// There is no deduplication, so a module listed twice gives two identical leaves.
TEST(BusinessTreeNodes, AModuleListedTwiceAppearsTwice) {
    const std::vector<BusinessModule> modules{{"销售单", "销售管理", 3, 301},
                                              {"销售单", "销售管理", 3, 301}};
    EXPECT_EQ(
        businessTreeNodes(modules),
        std::vector<TreeNode>{node(
            "销售管理", 6, 1000000001,
            {node("业务辅助", 3, 100000002, {node("销售单", 5, 301), node("销售单", 5, 301)})})});
}

// Exactly one trailing 单 is dropped before 业务管理 is appended, so 订单单 becomes 订单业务管理. Both 单 and the
// empty name give 业务管理, and a name without a trailing 单 keeps all its text.
TEST(ManagementItems, FormNamesDropATrailingDan) {
    const std::pair<const char*, const char*> cases[] = {
        {"销售单", "销售业务管理"},   {"采购订单", "采购订业务管理"},
        {"单据", "单据业务管理"},     {"订单单", "订单业务管理"},
        {"单", "业务管理"},           {"", "业务管理"},
        {"报价表", "报价表业务管理"},
    };
    for (const auto& [form, item] : cases) EXPECT_EQ(formItemName(form), item) << form;
}

// The count text is placed inside the parentheses unchecked.
TEST(ManagementItems, CountsStandInParentheses) {
    EXPECT_EQ(countedItemText("客户", "120"), "客户(120)");
    EXPECT_EQ(countedItemText("销售业务管理", "0"), "销售业务管理(0)");
    // A count that could not be read is shown as it came.
    EXPECT_EQ(countedItemText("客户", ""), "客户()");
}

// Only database kind 5 wraps the date in #. Kinds 0, 1, 4, 6 and 7 use single quotes, as
// dateDelimiter(2) does.
TEST(ManagementItems, AccessFilesTakeDatesBetweenHashes) {
    const std::pair<int, const char*> cases[] = {
        {5, "[单据日期]=#2009-1-5#"}, {0, "[单据日期]='2009-1-5'"}, {1, "[单据日期]='2009-1-5'"},
        {4, "[单据日期]='2009-1-5'"}, {6, "[单据日期]='2009-1-5'"}, {7, "[单据日期]='2009-1-5'"},
    };
    for (const auto& [kind, condition] : cases)
        EXPECT_EQ(documentDayCondition("单据日期", "2009-1-5", kind), condition) << kind;
    EXPECT_EQ(dateDelimiter(5), "#");
    EXPECT_EQ(dateDelimiter(2), "'");
}

// The six headings come back in this fixed order.
TEST(ManagementItems, HeadingsInTheirOrder) {
    EXPECT_EQ(managementHeadings(), (std::vector<std::string>{"对象管理", "单据管理", "报表管理",
                                                              "结存管理", "分析管理", "数据管理"}));
}
