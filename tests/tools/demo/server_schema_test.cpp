// The demo's schema translated for the database servers.
#include <gtest/gtest.h>

#include "demo/demo_sql.h"
#include "demo/server_schema.h"

namespace atrium::demo {
namespace {

// One translation: the SQLite text, the server it is rewritten for and the exact text expected
// back, compared as a whole string.
struct Case {
    const char* sqlite;
    SchemaServer server;
    const char* expected;
};

// Shows the rewrites one SQLite line gets. An autoincrement key becomes serial on PostgreSql and
// auto_increment on MySql, with its column bracketed. A text column gains that server's collation.
// "datetime collate DATEORDER" becomes timestamp or datetime. numeric stays on PostgreSql but
// becomes double on MySql.
TEST(ServerSchema, TranslatesKeysDatesAndNumbersPerServer) {
    const Case cases[] = {
        {"create table t (\n    ID integer primary key autoincrement,\n    [名] text);",
         SchemaServer::PostgreSql,
         "create table t (\n    [ID] serial primary key,\n    [名] text collate \"zh-x-icu\");"},
        {"create table t (\n    ID integer primary key autoincrement,\n    [名] text);",
         SchemaServer::MySql,
         "create table t (\n    [ID] integer primary key auto_increment,\n    [名] text "
         "character set gbk collate gbk_bin);"},
        {"[单据日期] datetime collate DATEORDER, [金额] numeric,", SchemaServer::PostgreSql,
         "[单据日期] timestamp, [金额] numeric,"},
        {"[单据日期] datetime collate DATEORDER, [金额] numeric,", SchemaServer::MySql,
         "[单据日期] datetime, [金额] double,"},
        // Defaults follow the collation; integers and indexes stay as they are.
        {"[帐号状态] text default '正常', [顺序] integer", SchemaServer::MySql,
         "[帐号状态] text character set gbk collate gbk_bin default '正常', [顺序] integer"},
        {"[帐号状态] text default '正常', [顺序] integer", SchemaServer::PostgreSql,
         "[帐号状态] text collate \"zh-x-icu\" default '正常', [顺序] integer"},
        {"create index i on t ([流程身份证]);", SchemaServer::PostgreSql,
         "create index i on t ([流程身份证]);"},
    };
    // Streaming the input into the failure message names the case that failed, since all cases
    // share one loop.
    for (const Case& c : cases)
        EXPECT_EQ(serverSchemaSql(c.sqlite, c.server), c.expected) << c.sqlite;
}

// Runs the whole demo schema through both servers. None of the SQLite-only words may remain; "ID
// integer" catches a key column left unbracketed.
TEST(ServerSchema, TheDemoSchemaKeepsNoSqliteWords) {
    for (SchemaServer server : {SchemaServer::PostgreSql, SchemaServer::MySql}) {
        const std::string sql = serverSchemaSql(kDemoSchemaSql, server);
        for (const char* word : {"autoincrement", "DATEORDER", "datetime collate", "ID integer"})
            EXPECT_EQ(sql.find(word), std::string::npos) << word;
    }
    // Only MySql is checked here because PostgreSql keeps numeric, as the case table above shows.
    EXPECT_EQ(serverSchemaSql(kDemoSchemaSql, SchemaServer::MySql).find("] numeric"),
              std::string::npos);
}

TEST(ServerSchema, KindsSevenAndZeroAreServers) {
    SchemaServer server;
    // ASSERT stops the test on a false return, so server, left uninitialised on the line above, is
    // never compared unless it was written.
    ASSERT_TRUE(schemaServerOfKind(7, server));
    EXPECT_EQ(server, SchemaServer::PostgreSql);
    ASSERT_TRUE(schemaServerOfKind(0, server));
    EXPECT_EQ(server, SchemaServer::MySql);
    // For these kinds only the false return is checked; what server holds afterwards is not part
    // of the rule.
    for (int kind : {1, 4, 5}) EXPECT_FALSE(schemaServerOfKind(kind, server)) << kind;
}

}  // namespace
}  // namespace atrium::demo
