#include <gtest/gtest.h>

#include "shell/window_texts.h"

using namespace atrium;

TEST(WindowTexts, CaptionFromTheRecordsOrFromTheDatabase) {
    HeaderTexts fromRecords =
        headerTexts({"Atrium", "华东", "华东精密", "库中企业", "软件", "2.0"});
    EXPECT_EQ(fromRecords.caption, "Atrium - 华东");
    EXPECT_EQ(fromRecords.companyLabel, "华东精密");
    HeaderTexts fromDatabase = headerTexts({"Atrium", "华东", "", "库中企业", "软件", "2.0"});
    EXPECT_EQ(fromDatabase.caption, "软件-2.0");
    EXPECT_EQ(fromDatabase.companyLabel, "库中企业");
}

TEST(WindowTexts, StatusPartsAndGreeting) {
    EXPECT_EQ(statusBarParts("", "db", "管理员", "manager"),
              (std::vector<StatusPart>{{" 企业名称:", 298},
                                       {"服务器:db", 168},
                                       {"角色策略:管理员", 130},
                                       {"登陆帐号:manager", -1}}));
    EXPECT_EQ(welcomeText("lina"), "lina 您好！");
}

TEST(WindowTexts, ReminderQueryEndsWithItsLimit) {
    EXPECT_EQ(reminderListQuery("O'Neil", "10"),
              "select list_tx.* from list_tx,list_tx_js where "
              "list_tx.[提醒编号]=list_tx_js.[提醒编号] and "
              "list_tx_js.[提醒用户]='O''Neil' and list_tx_js.[接收状态] <> 'Y' order by "
              "list_tx.[ID] limit 10 "
              "offset 0");
}
