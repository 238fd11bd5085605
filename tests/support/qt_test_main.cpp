// Main of the widget tests: one QApplication on the offscreen platform for all test cases, and
// in each case failures shown as the shell shows them (message boxes, failure dialog; no error
// log).
#include <QApplication>
#include <cstdlib>

#include "config/process_state.h"
#include "support/fatal_run.h"
#include "support/fresh_process_state.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    return atrium::test::runAllTests(argc, argv, [](atrium::ProcessState& state) {
        state.failureHandler = atrium::test::showLikeTheShell;
    });
}
