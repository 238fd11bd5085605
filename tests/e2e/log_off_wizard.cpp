// A newcomer wizard that chooses "注销" in the main window it is called over: lets the tests log
// off the real program from inside, as a user would from the menu.
#include <QAction>
#include <QWidget>
#include <cstdint>

extern "C" __attribute__((visibility("default"))) intptr_t 系统新手向导(intptr_t window,
                                                                        const char*, const char*,
                                                                        const char*) {
    QWidget* main = QWidget::find(static_cast<WId>(window));
    if (main == nullptr) return 0;
    if (auto* logOff = main->findChild<QAction*>(QStringLiteral("注销"))) logOff->trigger();
    return 0;
}
