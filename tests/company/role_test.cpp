#include <gtest/gtest.h>

#include "company/role.h"
#include "config/installation_files.h"
#include "config/process_state.h"
#include "support/test_database.h"

using namespace atrium;

TEST(Role, BuiltInAdministratorNeedsNoDatabase) {
    test::TempDir install;
    processState().installationDir = install.path();
    DbConnection closed;
    for (const char* account : {"manager", "MANAGER", "Manager"})
        EXPECT_EQ(rolePolicyFor(closed, account), "管理员");
    EXPECT_EQ(rolePolicyFor(closed, "zhang"), "");
}

TEST(Role, ComesFromTheAccountRowAndIsReadAfreshEachTime) {
    test::TempDir install;
    processState().installationDir = install.path();
    test::TestDatabase db;
    test::createCompanySchema(db.connection);
    db.run(
        "insert into system_password ([登陆名],[角色策略]) values "
        "('zhang','销售员'),('boss','管理员')");
    EXPECT_EQ(rolePolicyFor(db.connection, "zhang"), "销售员");
    EXPECT_EQ(rolePolicyFor(db.connection, "boss"), "管理员");
    EXPECT_EQ(rolePolicyFor(db.connection, "nobody"), "");
    db.run("update system_password set [角色策略]='仓库管理员' where [登陆名]='zhang'");
    EXPECT_EQ(rolePolicyFor(db.connection, "zhang"), "仓库管理员");
}
