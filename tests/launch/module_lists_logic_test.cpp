// The module choices' statement, the permission condition, the selection window's line rules and
// geometry, as plain functions.
#include <gtest/gtest.h>

#include "company/module_file.h"
#include "launch/module_choices.h"
#include "launch/module_select_layout.h"
#include "launch/permission.h"

using namespace atrium;

TEST(ModuleListsLogic, ChoicesQueryPerRole) {
    EXPECT_EQ(moduleChoicesQuery("管理员"),
              "select * from system_soft where [状态]='Y' order by [模块名称]");
    EXPECT_EQ(moduleChoicesQuery("O'Brien"),
              "select system_soft.[模块身份证],system_soft.[模块名称] from "
              "system_soft,system_soft_limit where system_soft_limit.[角色策略]='O''Brien' and "
              "system_soft.[状态]='Y' and system_soft.[模块编号]=system_soft_limit.[模块编号] "
              "order by system_soft.[模块名称];");
}

TEST(ModuleListsLogic, PermissionConditionQuotesBothValues) {
    EXPECT_EQ(modulePermissionCondition("销售员", "销售单"),
              "[角色策略]='销售员' and [模块名称]='销售单'");
    EXPECT_EQ(modulePermissionCondition("O'Brien", "x' or '1'='1"),
              "[角色策略]='O''Brien' and [模块名称]='x'' or ''1''=''1'");
}

TEST(ModuleListsLogic, FileRecordsTickTheFirstLineOfTheirName) {
    std::vector<ModuleChoice> lines{{"采购订单", 101, false},
                                    {"销售单", 301, false},
                                    {"销售单", 306, false},
                                    {"数据备份", 401, false}};
    tickFromModuleFile(lines, {{"销售单", "306"}, {"旧模块", "999"}, {"数据备份", "1"}});
    // Matched by name only: the record's id does not matter, and a record of a module no longer
    // offered ticks nothing.
    EXPECT_EQ(lines, (std::vector<ModuleChoice>{{"采购订单", 101, false},
                                                {"销售单", 301, true},
                                                {"销售单", 306, false},
                                                {"数据备份", 401, true}}));
    // Two records of one name still tick only the first line of that name.
    tickFromModuleFile(lines, {{"销售单", "301"}});
    EXPECT_FALSE(lines[2].ticked);
}

TEST(ModuleListsLogic, SelectAllTicksEverythingAndUnselectInvertsEachLine) {
    struct Case {
        std::vector<bool> before;
        bool checkBox;
        std::vector<bool> after;
    };
    const Case cases[] = {
        {{true, false, false}, true, {true, true, true}},
        {{true, true, true}, false, {false, false, false}},
        {{true, false, true}, false, {false, true, false}},
        {{false, false}, false, {true, true}},
        {{}, true, {}},
    };
    for (const Case& c : cases) {
        std::vector<ModuleChoice> lines;
        for (bool t : c.before) lines.push_back({"m", 1, t});
        applySelectAll(lines, c.checkBox);
        std::vector<bool> after;
        for (const ModuleChoice& l : lines) after.push_back(l.ticked);
        EXPECT_EQ(after, c.after);
    }
}

TEST(ModuleListsLogic, ChosenRecordsAreTheTickedLinesInOrder) {
    const std::vector<ModuleChoice> lines{
        {"销售单", 306, true}, {"采购订单", 101, false}, {"数据备份", -7, true}};
    EXPECT_EQ(chosenModuleRecords(lines),
              (std::vector<ModuleFileRecord>{{"销售单", "306"}, {"数据备份", "-7"}}));
    EXPECT_TRUE(chosenModuleRecords({{"a", 1, false}}).empty());
}

TEST(ModuleListsLogic, SelectionWindowLayoutKeepsTheMargins) {
    const ModuleSelectRects design = moduleSelectDesignRects();
    EXPECT_EQ(layoutModuleSelectWindow(kModuleSelectWidth, kModuleSelectHeight, design), design);

    // Forty wider and sixty higher: frame, background and list grow, the close button moves.
    ModuleSelectRects grown = design;
    grown.frame = {2, 2, 388, 472};
    grown.titleStrip = {1, 1, 371, 15};
    grown.closePicture = {372, 1, 15, 15};
    grown.panel = {1, 16, 386, 455};
    grown.checkList = {8, 36, 370, 411};
    EXPECT_EQ(layoutModuleSelectWindow(392, 476, design), grown);
    EXPECT_EQ(layoutModuleSelectWindow(kModuleSelectWidth, kModuleSelectHeight, grown), design);

    // Too small for the list: sizes stop at 0.
    const ModuleSelectRects tiny = layoutModuleSelectWindow(20, 40, design);
    EXPECT_EQ(tiny.checkList.width, 0);
    EXPECT_EQ(tiny.checkList.height, 0);
    EXPECT_EQ(tiny.frame.width, 16);
}
