// A newcomer wizard that chooses a command of the main window's menu it is called over ("注销",
// or the one ATRIUM_TEST_WIZARD_ACTION names, "退出"): lets the tests log off or leave the real
// program from inside, as a user would from the menu.
#include <QAction>
#include <QWidget>
#include <cstdint>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) intptr_t 系统新手向导(intptr_t window,
                                                                        const char*, const char*,
                                                                        const char*) {
    QWidget* main = QWidget::find(static_cast<WId>(window));
    if (main == nullptr) return 0;
    const char* named = std::getenv("ATRIUM_TEST_WIZARD_ACTION");
    const QString action = QString::fromUtf8(named != nullptr && *named != '\0' ? named : "注销");
    if (auto* chosen = main->findChild<QAction*>(action)) chosen->trigger();
    return 0;
}
