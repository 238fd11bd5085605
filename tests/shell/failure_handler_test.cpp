// The shell's failure handler behind the row operations: a failed write is logged with the
// account and the table and shown in the failure dialog, on a real SQLite file through the ODBC
// driver.
#include <gtest/gtest.h>

#include "company/error_log.h"
#include "company/row_ops.h"
#include "config/installation_files.h"
#include "config/process_state.h"
#include "dialogs/message_box.h"
#include "platform/table_file.h"
#include "shell/failure_handler.h"
#include "support/test_database.h"

using namespace atrium;

namespace {

// The company tables, empty: the writes below fail on a missing table, a missing column or an
// empty condition.
struct CompanyDatabase {
    test::TestDatabase db;
    CompanyDatabase() { test::createCompanySchema(db.connection); }
};

}  // namespace

// With the shell's handler: one error-log entry with the account and the table, the failure
// dialog with the whole statement, then false.
TEST(RowOps, FailedWritesAreLoggedAndShownByTheShell) {
    CompanyDatabase f;
    test::TempDir install;
    processState().installationDir = install.path();
    using V = SealedValue;
    ASSERT_TRUE(writeInstallationFile(
        install.path(), userInfoSpec(),
        {V::text(""), V::text(""), V::text("zhang"), V::text(""), V::text("")}));
    std::filesystem::create_directories(install / "lib");
    ASSERT_TRUE(createErrorLog(install.path()));
    const auto messages = install / "messages.log";
    setMessageLog(messages.string());
    installShellFailureHandler(install.path());

    // A column the table does not have makes the insert fail.
    EXPECT_FALSE(insertRow(f.db.connection, "system_user_zt", "([无此列]) values ('zhang')"));
    EXPECT_FALSE(updateRows(f.db.connection, "system_password", "[角色策略]='x'", ""));

    EXPECT_EQ(test::readFile(messages),
              "InfoDialog\t信息\t系统在执行存储中遇到了一个问题导致无法继续，请联系相关技术人员。\t"
              "insert into system_user_zt ([无此列]) values ('zhang');\n"
              "InfoDialog\t信息\t系统在执行存储中遇到了一个问题导致无法继续，请联系相关技术人员。\t"
              "update system_password set [角色策略]='x' where ;\n");
    TableFile log;
    ASSERT_TRUE(log.open(errorLogPath(install.path())));
    ASSERT_TRUE(log.first());
    EXPECT_EQ(log.read(1), "zhang");
    EXPECT_EQ(parseDateTime(log.read(2).value_or("")).year, localNow().year);
    EXPECT_EQ(log.read(3), "对数据表system_user_zt保存数据记录时操作错误！保存数据");
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.read(3), "对数据表system_password改记录时操作错误！改数据记录");
    EXPECT_FALSE(log.next());
}

TEST(RowOps, AMissingErrorLogDropsTheEntryAndIsNotCreated) {
    CompanyDatabase f;
    test::TempDir install;
    processState().installationDir = install.path();
    const auto messages = install / "messages.log";
    setMessageLog(messages.string());
    installShellFailureHandler(install.path());
    EXPECT_FALSE(insertRow(f.db.connection, "no_such_table", "values (1)"));
    EXPECT_FALSE(std::filesystem::exists(errorLogPath(install.path())));
    EXPECT_NE(test::readFile(messages).find("insert into no_such_table values (1);"),
              std::string::npos);
}
