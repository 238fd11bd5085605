// The module permission check on a real SQLite file through the ODBC driver.
#include <gtest/gtest.h>

#include "launch/permission.h"
#include "support/lists_fixture.h"

using namespace atrium;
using atrium::test::ListsFixture;

TEST(ModulePermission, RolesThatMayRunEveryModuleNeedNoDatabase) {
    ListsFixture f;
    DbConnection closed;
    EXPECT_TRUE(checkModulePermission(closed, "zhang", "任何模块", "管理员"));
    EXPECT_TRUE(checkModulePermission(closed, "zhang", "任何模块", "默认权限"));
    // No role given: the built-in administrator account, in any letter case.
    EXPECT_TRUE(checkModulePermission(closed, "manager", "任何模块"));
    EXPECT_TRUE(checkModulePermission(closed, "Manager", "任何模块", ""));
    // Any other role needs its grant, which a closed connection cannot show.
    EXPECT_FALSE(checkModulePermission(closed, "zhang", "销售单", "销售员"));
}

TEST(ModulePermission, GrantsByRoleAndModuleName) {
    struct Case {
        const char* account;
        const char* moduleName;
        const char* role;
        bool allowed;
        std::vector<std::string> statements;
    };
    const std::string zhangRole = "select * from system_password where [登陆名]='zhang';";
    auto grant = [](const std::string& role, const std::string& module) {
        return "select count([ID]) from system_soft_limit where [角色策略]='" + role +
               "' and [模块名称]='" + module + "';";
    };
    const std::vector<Case> cases{
        {"zhang", "销售单", "销售员", true, {grant("销售员", "销售单")}},
        {"zhang", "采购订单", "销售员", false, {grant("销售员", "采购订单")}},
        // Granted twice: still allowed.
        {"zhang", "数据备份", "仓管员", true, {grant("仓管员", "数据备份")}},
        // The given role counts, not the account's.
        {"zhang", "采购订单", "O'Brien", true, {grant("O''Brien", "采购订单")}},
        // No role given: the account's role.
        {"zhang", "销售报价", "", true, {zhangRole, grant("销售员", "销售报价")}},
        {"obrien",
         "采购订单",
         "",
         true,
         {"select * from system_password where [登陆名]='obrien';", grant("O''Brien", "采购订单")}},
        // An account without a role row has the empty role, which has no grants.
        {"nobody",
         "销售单",
         "",
         false,
         {"select * from system_password where [登陆名]='nobody';", grant("", "销售单")}},
        // A module name holding a quote stays one value.
        {"zhang", "销售单' or '1'='1", "销售员", false, {grant("销售员", "销售单'' or ''1''=''1")}},
        // An account whose row says 管理员 or 默认权限 reads nothing more.
        {"boss", "任何模块", "", true, {"select * from system_password where [登陆名]='boss';"}},
        {"clerk", "任何模块", "", true, {"select * from system_password where [登陆名]='clerk';"}},
    };
    ListsFixture f;
    f.db.run(
        "insert into system_password ([登陆名],[角色策略]) values ('boss','管理员'),"
        "('clerk','默认权限')");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.account) + " " + c.moduleName + " " + c.role);
        f.clearStatements();
        EXPECT_EQ(checkModulePermission(f.db.connection, c.account, c.moduleName, c.role),
                  c.allowed);
        EXPECT_EQ(f.statements(), c.statements);
    }
}
