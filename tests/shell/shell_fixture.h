#pragma once
// A demo installation with the shell's main window on it, in this process (offscreen).
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <memory>

#include "config/installation_files.h"
#include "config/preferences.h"
#include "config/process_state.h"
#include "dialogs/message_box.h"
#include "main_window/main_window.h"
#include "shell/shell_session.h"
#include "support/demo_installation.h"

namespace atrium::test {

struct ShellFixture {
    DemoInstallation demo;
    ShellSession session;
    std::unique_ptr<MainWindow> window;

    ShellFixture() {
        processState().installationDir = demo.dir();
        setSystemTitle(readSystemInfo(demo.dir()).title);  // as the program entry does
        writePreference(demo.dir(), kNoWizardKey, "Y");
        session.programDir = demo.dir();
        session.user = readSessionUser(demo.dir());  // as the login left it
        window = std::make_unique<MainWindow>(demo.dir());
        session.window = window.get();
    }
    // The windows a component library left open on this installation (the reminder notice
    // stays after its call, its library loaded) end with it, as they end with the program.
    ~ShellFixture() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("提醒实时弹窗")) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ShellFixture(const ShellFixture&) = delete;
    ShellFixture& operator=(const ShellFixture&) = delete;
    const MainWindow& c() const { return *window; }
};

inline QString text(const QLabel* label) {
    return label->text();
}

}  // namespace atrium::test
