#include <gtest/gtest.h>

#include <QCoreApplication>

#include "dialogs/info_dialog.h"

using namespace atrium;

// A command-line tool has no widget application: the report goes to standard error and the call
// returns instead of failing on the missing window system.
TEST(ShowInfoDialogWithoutWindows, WritesTheReportToStandardError) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    testing::internal::CaptureStderr();
    showInfoDialog("写入失败", "update [t] set [a]='1'");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "信息: 写入失败\nupdate [t] set [a]='1'\n");
}
