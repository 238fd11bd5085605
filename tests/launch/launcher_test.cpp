/*
 * Tests module launching against a plugin installation whose recorder library logs each call, and
 * a company database whose system_kavelno rows give, per module name and id, a library, an entry
 * and two texts. launchModule finds the row for a module reference, calls its entry with the
 * window number, a text and the row's third and fourth texts, or the overrides given, and returns
 * the entry's result. Each test compares that result, 42 from the recorder or kPluginFileMissing
 * when no row matches, with the call lines the installation recorded.
 */
#include "launch/launcher.h"

#include <gtest/gtest.h>

#include "db/sql_text.h"
#include "launch/plugin_entry.h"
#include "plugin_installation.h"
#include "support/test_database.h"

using namespace atrium;
using atrium::test::callLine;
using atrium::test::PluginInstallation;
using atrium::test::TestDatabase;

namespace {

// Library path as a row stores it; its 记录参数 entry records each call.
constexpr char kRecorder[] = "plugins\\argsrecorder.dll";

// The company database, whose system_kavelno rows the tests add.
struct Modules {
    TestDatabase db;

    // Each Modules owns a fresh test database holding the company schema.
    Modules() { test::createCompanySchema(db.connection); }
    void add(const std::string& name, const std::string& id, const std::string& library,
             const std::string& entry, const std::string& third, const std::string& fourth) {
        // Texts pass through sqlQuote so quotes insert intact; the id is spliced unquoted and must
        // be numeric text.
        db.run(
            "insert into system_kavelno ([模块名称],[模块身份证],[库文件名],[函数名称],"
            "[第三参数],[第四参数]) values ('" +
            sqlQuote(name) + "'," + id + ",'" + sqlQuote(library) + "','" + sqlQuote(entry) +
            "','" + sqlQuote(third) + "','" + sqlQuote(fourth) + "')");
    }
};

}  // namespace

TEST(ModuleLookup, NameAndIdStandQuoted) {
    // Both values stand quoted, the apostrophe doubled.
    EXPECT_EQ(moduleLookupSql({"O'Neil采购", "12"}),
              "select * from system_kavelno where [模块名称]='O''Neil采购' and "
              "[模块身份证]='12'");
}

TEST(LaunchModule, AModuleWithoutRowCallsNothing) {
    PluginInstallation installation;
    Modules modules;
    modules.add("采购订单", "9001", kRecorder, "记录参数", "doc_cgdd", "");
    // A wrong id, a wrong name and an empty reference each match no row, and the recorder sees no
    // call.
    EXPECT_EQ(launchModule(installation.dir(), modules.db.connection, {"采购订单", "9002"}, 1, "1"),
              kPluginFileMissing);
    EXPECT_EQ(launchModule(installation.dir(), modules.db.connection, {"销售订单", "9001"}, 1, "1"),
              kPluginFileMissing);
    EXPECT_EQ(launchModule(installation.dir(), modules.db.connection, {"", ""}, 1, "1"),
              kPluginFileMissing);
    EXPECT_TRUE(installation.calls().empty());
}

TEST(LaunchModule, CallsTheEntryOfTheModuleRowWithWindowConnectionAndItsTexts) {
    PluginInstallation installation;
    Modules modules;
    modules.add("客户管理", "9101", kRecorder, "记录参数", "data_kehu", "客户");
    EXPECT_EQ(
        launchModule(installation.dir(), modules.db.connection, {"客户管理", "9101"}, 4711, "3"),
        42);
    // Without the fifth argument its place arrives as an empty text.
    EXPECT_EQ(launchModule(installation.dir(), modules.db.connection, {"客户管理", "9101"}, 4711),
              42);
    EXPECT_EQ(installation.calls(), (std::vector<std::string>{
                                        callLine(4711, "3", "data_kehu", "客户"),
                                        callLine(4711, "", "data_kehu", "客户"),
                                    }));
}

TEST(LaunchModule, OfSeveralRowsTheLastOneWins) {
    PluginInstallation installation;
    Modules modules;
    // Three rows match name and id and only the last one's library, entry and texts are used; the
    // 9003 row differs in id.
    modules.add("采购入库", "9002", "plugins\\missing.dll", "记录参数", "第一", "一");
    modules.add("采购入库", "9002", kRecorder, "打开", "第二", "二");
    modules.add("采购入库", "9002", kRecorder, "记录参数", "第三", "三");
    modules.add("采购入库", "9003", "plugins\\missing.dll", "记录参数", "别的", "");
    EXPECT_EQ(launchModule(installation.dir(), modules.db.connection, {"采购入库", "9002"}, 1, "1"),
              42);
    EXPECT_EQ(installation.calls(), std::vector<std::string>{callLine(1, "1", "第三", "三")});
}

TEST(LaunchModule, ANumericThirdArgumentArrivesAsItsDecimalText) {
    PluginInstallation installation;
    Modules modules;
    // Some company databases declare 第三参数 as a number; the value then arrives as one.
    modules.db.run("drop table system_kavelno");
    // The column is integer here, so 7 is stored as a number and must reach the entry as the text
    // "7".
    modules.db.run(
        "create table system_kavelno (ID integer primary key autoincrement, [模块名称] text, "
        "[模块身份证] integer, [库文件名] text, [函数名称] text, [第三参数] integer, "
        "[第四参数] text)");
    modules.db.run(
        "insert into system_kavelno ([模块名称],[模块身份证],[库文件名],[函数名称],[第三参数],"
        "[第四参数]) values ('销售日报', 9601, 'plugins\\argsrecorder.dll', '记录参数', 7, '')");
    EXPECT_EQ(launchModule(installation.dir(), modules.db.connection, {"销售日报", "9601"}, 1, "1"),
              42);
    EXPECT_EQ(installation.calls(), std::vector<std::string>{callLine(1, "1", "7", "")});
}

TEST(LaunchModule, AGivenOverrideReplacesTheColumnEvenWhenEmpty) {
    struct Case {
        std::optional<std::string> third, fourth;
        std::string expectedThird, expectedFourth;
    };
    // nullopt keeps the row's column; any given text, even empty, replaces it.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "采购订单", "第四"},
        {"", std::nullopt, "", "第四"},
        {"5", std::nullopt, "5", "第四"},
        {std::nullopt, "", "采购订单", ""},
        {"销售订单", "其它", "销售订单", "其它"},
    };
    for (const Case& c : cases) {
        // A fresh installation and database per case keep earlier calls out of each case's record.
        PluginInstallation installation;
        Modules modules;
        modules.add("采购订单", "9001", kRecorder, "记录参数", "采购订单", "第四");
        EXPECT_EQ(launchModule(installation.dir(), modules.db.connection, {"采购订单", "9001"}, 2,
                               "1", c.third, c.fourth),
                  42);
        EXPECT_EQ(installation.calls(),
                  std::vector<std::string>{callLine(2, "1", c.expectedThird, c.expectedFourth)})
            << c.expectedThird << "/" << c.expectedFourth;
    }
}

TEST(LaunchModule, AModuleNameHoldingAQuoteIsFound) {
    PluginInstallation installation;
    Modules modules;
    // This row would match only if the quote in the name cut the literal short.
    modules.add("O", "77", "plugins\\missing.dll", "记录参数", "", "");
    modules.add("O'Neil 采购", "77", kRecorder, "记录参数", "it's", "");
    EXPECT_EQ(
        launchModule(installation.dir(), modules.db.connection, {"O'Neil 采购", "77"}, 1, "1"), 42);
    // Text built to widen the condition matches no row.
    EXPECT_EQ(launchModule(installation.dir(), modules.db.connection, {"O' or ''='", "77"}, 1, "1"),
              kPluginFileMissing);
    EXPECT_EQ(installation.calls(), std::vector<std::string>{callLine(1, "1", "it's", "")});
}

TEST(LaunchModule, ARequestCarriesTheReferenceAndTheOverrides) {
    PluginInstallation installation;
    Modules modules;
    modules.add("销售日报", "9601", kRecorder, "记录参数", "", "");
    // The third override "1" replaces the row's empty third text; the fourth stays the row's.
    const LaunchRequest request{{"销售日报", "9601"}, "1", std::nullopt};
    EXPECT_EQ(launchRequest(installation.dir(), modules.db.connection, request, 9, "2"), 42);
    EXPECT_EQ(installation.calls(), std::vector<std::string>{callLine(9, "2", "1", "")});
}
