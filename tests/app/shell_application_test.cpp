#include <gtest/gtest.h>

#include <QTimer>

#include "app/shell_application.h"
#include "config/failure.h"
#include "config/program_end.h"

using namespace atrium;

// The one way out: an end thrown by an event handler, deep in a nested event loop, becomes a
// request the loops honour; exec() returns and the code is the one asked for.
TEST(ShellApplication, AnEndThrownInAnEventHandlerEndsEveryLoopWithItsCode) {
    int argc = 1;
    char name[] = "atrium";
    char* argv[] = {name, nullptr};
    ShellApplication app(argc, argv);
    setFailureHandler([](const Failure&) { return false; });
    bool nestedLoopReturned = false;
    QTimer::singleShot(0, [&] {
        QEventLoop nested;
        QTimer::singleShot(
            0, [] { failFatally("系统关键文件错误，请与技术人员联系！错误代码：USERR"); });
        nested.exec();
        nestedLoopReturned = true;
    });
    EXPECT_EQ(app.exec(), 0);
    EXPECT_TRUE(nestedLoopReturned);
    EXPECT_EQ(requestedProgramEnd(), 0);
}
