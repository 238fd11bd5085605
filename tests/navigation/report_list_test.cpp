// The "我的报表" list per role and what a double-click on a report starts, on a real SQLite file
// through the ODBC driver.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "navigation/list_columns.h"
#include "navigation/list_icons.h"
#include "navigation/report_list.h"
#include "support/lists_fixture.h"

using namespace atrium;
using atrium::test::ListsFixture;

namespace {

// One line per row: title, icon index, then the integer row value.
std::string dump(const QTreeWidget& list) {
    std::string out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        out += list.topLevelItem(i)->text(0).toStdString() + " " +
               std::to_string(rowIconIndex(list.topLevelItem(i))) + " " +
               std::to_string(rowValue(list.topLevelItem(i))) + "\n";
    return out;
}

}  // namespace

TEST(ReportList, ShowsTheReportsOfTheRole) {
    struct Case {
        const char* account;
        const char* role;  // the role text in the statement; nullptr for the plain query
        const char* rows;
    };
    // manager sees all four reports, with 销售日报 and 销售周报 sharing 901. The nobody account, whose
    // role is empty, gets no rows at all.
    const Case cases[] = {
        {"manager", nullptr, "库存表 0 902\n销售日报 0 901\n销售月报 0 903\n销售周报 0 901\n"},
        {"zhang", "销售员", "销售日报 0 901\n销售月报 0 903\n"},
        {"obrien", "O''Brien", "库存表 0 902\n"},
        {"nobody", "", ""},
    };
    ListsFixture f;
    QTreeWidget list;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        f.logIn(c.account);
        // A stale row goes in before every fill. The final check that the list is empty shows each
        // fill clears the list first.
        new QTreeWidgetItem(&list, QStringList{QStringLiteral("旧行")});
        f.clearStatements();
        fillReportList(f.db.connection, &list, f.account);
        EXPECT_EQ(dump(list), c.rows);

        // The restricted query joins system_limit_bb and quotes the role with doubled apostrophes.
        const std::string query =
            c.role ? "select system_bb.[模块身份证],system_bb.[报表标题] from "
                     "system_bb,system_limit_bb where "
                     "system_bb.[报表编号]=system_limit_bb.[报表编号] and "
                     "system_limit_bb.[角色策略]='" +
                         std::string(c.role) + "' order by system_bb.[报表标题];"
                   : "select [模块身份证],[报表标题] from system_bb order by [报表标题];";
        std::vector<std::string> expected;
        // The built-in administrator needs no role lookup.
        if (c.role)
            expected.push_back("select * from system_password where [登陆名]='" +
                               std::string(c.account) + "';");
        expected.push_back(query);
        EXPECT_EQ(f.statements(), expected);
    }
    EXPECT_EQ(list.topLevelItem(0), nullptr);
}

TEST(ReportList, RowsCarryTheReportIcon) {
    ListsFixture f;
    QTreeWidget list;
    fillReportList(f.db.connection, &list, f.account);
    ASSERT_EQ(list.topLevelItemCount(), 4);
    // The report icon is list icon 0 drawn at 16 pixels, and even the last row carries it.
    const QImage icon = reportListIcon().pixmap(16).toImage();
    EXPECT_EQ(icon.size(), QSize(16, 16));
    EXPECT_EQ(icon, listIcon(0).pixmap(16).toImage());
    EXPECT_EQ(list.topLevelItem(3)->icon(0).pixmap(16).toImage(), icon);
}

TEST(ReportList, DoubleClickStartsTheReportsModuleWithTheFirstReportOfItsId) {
    ListsFixture f;
    QTreeWidget list;
    fillReportList(f.db.connection, &list, f.account);
    // 销售日报 (ID 1) and 销售周报 (ID 4) share module id 901: both pass the ID found first.
    struct Case {
        int row;
        LaunchRequest request;
        const char* statement;
    };
    // Rows 1 and 3 both lead to module 901 and both get the third argument 1. Only one lookup
    // statement is sent per activation.
    const Case cases[] = {
        {1,
         {{"销售日报", "901"}, "1", std::nullopt},
         "select * from system_bb where [模块身份证]='901';"},
        {3,
         {{"销售周报", "901"}, "1", std::nullopt},
         "select * from system_bb where [模块身份证]='901';"},
        {0,
         {{"库存表", "902"}, "2", std::nullopt},
         "select * from system_bb where [模块身份证]='902';"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        f.clearStatements();
        EXPECT_EQ(reportRowActivated(f.db.connection, list.topLevelItem(c.row)), c.request);
        EXPECT_EQ(f.statements(), std::vector<std::string>{c.statement});
    }

    // A report whose module id has no row any more passes an empty third argument.
    f.db.run("delete from system_bb where [模块身份证]=902");
    EXPECT_EQ(reportRowActivated(f.db.connection, list.topLevelItem(0)),
              (LaunchRequest{{"库存表", "902"}, "", std::nullopt}));
    // A null item gives no request.
    EXPECT_EQ(reportRowActivated(f.db.connection, nullptr), std::nullopt);
}

TEST(ModuleListsLogic, ReportQueryPerRole) {
    // A role named 管理员 gets the same unfiltered query as the built-in administrator.
    EXPECT_EQ(reportListQuery("管理员"),
              "select [模块身份证],[报表标题] from system_bb order by [报表标题];");
    EXPECT_EQ(reportListQuery("O'Brien"),
              "select system_bb.[模块身份证],system_bb.[报表标题] from system_bb,system_limit_bb "
              "where system_bb.[报表编号]=system_limit_bb.[报表编号] and "
              "system_limit_bb.[角色策略]='O''Brien' order by system_bb.[报表标题];");
    // The empty role is an ordinary restricted role.
    EXPECT_NE(reportListQuery("").find("[角色策略]='' order by"), std::string::npos);
}
