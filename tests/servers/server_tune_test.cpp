// atrium-admin tune on server installations: a database made before the indexes existed gets
// every index of the schema without losing a row, MariaDB's texts keep their type and order, and
// a second run adds nothing.
#include <gtest/gtest.h>

#include "server_env.h"
#include "support/demo_installation.h"
#include "support/installation_indexes.h"

namespace atrium::test {
namespace {

IndexCatalogue catalogueOf(ServerKind kind) {
    return kind == ServerKind::PostgreSql ? IndexCatalogue::PostgreSql : IndexCatalogue::MariaDb;
}

ProcessResult tune(const DemoInstallation& demo) {
    return runProcess(stagedProgram("atrium-admin"), {"tune", demo.dir().string()});
}

// What must not change: the rows of the growing tables and the order of their texts.
std::string contentOf(const DemoInstallation& demo) {
    return demo.sql(
               "select [提醒编号],[提醒用户],[接收状态] from list_tx_js order by "
               "[提醒用户],[提醒编号],[ID]") +
           demo.sql(
               "select [模块编号],[模块名称],[主模块名称] from system_soft order by "
               "[模块名称],[ID]") +
           demo.sql("select [登陆名],[角色策略] from system_password order by [登陆名]") +
           demo.sql("select count(*) from list_tx");
}

class ServerTune : public ::testing::TestWithParam<ServerKind> {};

TEST_P(ServerTune, GivesAnOlderDatabaseEveryIndexWithoutTouchingItsRows) {
    DemoInstallation demo(serverDemoOptions(GetParam()));
    const std::set<std::string> made = installationIndexes(demo, catalogueOf(GetParam()));
    for (const char* name : {"system_password_account", "list_tx_number", "list_tx_js_user",
                             "system_soft_main", "system_soft_limit_role", "system_button_jt_id"})
        EXPECT_EQ(made.count(name), 1u) << name;
    ProcessResult fresh = tune(demo);
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_EQ(fresh.out, "every index is there; nothing added\n");

    const std::string content = contentOf(demo);
    dropInstallationIndexes(demo, catalogueOf(GetParam()));
    ProcessResult older = tune(demo);
    EXPECT_EQ(older.exitCode, 0) << older.err;
    EXPECT_NE(older.out.find(std::to_string(made.size()) + " indexes added\n"), std::string::npos)
        << older.out;
    EXPECT_EQ(installationIndexes(demo, catalogueOf(GetParam())), made);
    EXPECT_EQ(contentOf(demo), content);
    EXPECT_EQ(tune(demo).out, "every index is there; nothing added\n");
}

// MariaDB indexes a prefix of a text column: the column stays text in GBK, so values longer
// than the prefix are stored whole and found by their whole value.
TEST(ServerTuneMariaDb, IndexesTextColumnsByAPrefixAndKeepTheirType) {
    DemoInstallation demo(serverDemoOptions(ServerKind::MariaDb));
    EXPECT_EQ(demo.sql("select data_type,character_set_name,collation_name from "
                       "information_schema.columns where table_schema=database() and "
                       "table_name='list_tx_js' and column_name='提醒用户'"),
              "text\tgbk\tgbk_bin\n");
    EXPECT_EQ(demo.sql("select column_name,sub_part from information_schema.statistics where "
                       "table_schema=database() and index_name='list_tx_js_user' order by "
                       "seq_in_index"),
              "提醒用户\t64\n接收状态\t64\n提醒编号\t64\n");
    const std::string shared(64, 'a');
    demo.sql("insert into list_tx_js ([提醒编号],[提醒用户],[接收状态]) values ('L1','" + shared +
             "x','N'),('L2','" + shared + "y','N')");
    EXPECT_EQ(demo.sql("select [提醒编号] from list_tx_js where [提醒用户]='" + shared + "y'"),
              "L2\n");
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerTune,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb),
                         [](const auto& info) { return serverKindName(info.param); });

}  // namespace
}  // namespace atrium::test
