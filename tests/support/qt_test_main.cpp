// Main of the widget tests: one QApplication on the offscreen platform for all test cases, and
// failures shown as the shell shows them (message boxes, failure dialog; no error log).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/fatal_run.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    atrium::setFailureHandler(atrium::test::showLikeTheShell);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
