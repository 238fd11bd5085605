/*
 * Tests the pure builders of the window caption, company label, status bar parts and greeting.
 * They run on plain strings, with no installation or window.
 */
#include <gtest/gtest.h>

#include "shell/window_texts.h"

using namespace atrium;

// When the third field is filled, the caption joins the first two with " - " and the label is the
// third field. When it is empty, the caption is the fifth and sixth fields joined by "-" and the
// label is the fourth.
TEST(WindowTexts, CaptionFromTheInstallationFilesOrFromTheDatabase) {
    HeaderTexts fromFiles = headerTexts({"Atrium", "华东", "华东精密", "库中企业", "软件", "2.0"});
    EXPECT_EQ(fromFiles.caption, "Atrium - 华东");
    EXPECT_EQ(fromFiles.companyLabel, "华东精密");
    HeaderTexts fromDatabase = headerTexts({"Atrium", "华东", "", "库中企业", "软件", "2.0"});
    EXPECT_EQ(fromDatabase.caption, "软件-2.0");
    EXPECT_EQ(fromDatabase.companyLabel, "库中企业");
}

TEST(WindowTexts, StatusPartsAndGreeting) {
    // The four status parts each carry a number. An empty company leaves only the " 企业名称:" prefix,
    // and the last part carries -1.
    EXPECT_EQ(statusBarParts("", "db", "管理员", "manager"),
              (std::vector<StatusPart>{{" 企业名称:", 298},
                                       {"服务器:db", 168},
                                       {"角色策略:管理员", 130},
                                       {"登陆帐号:manager", -1}}));
    EXPECT_EQ(welcomeText("lina"), "lina 您好！");
}
