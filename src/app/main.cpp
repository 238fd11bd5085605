// The shell's process entry: the system record, the login, the single-instance guard, the main
// window, then the event loop. The command line is not used.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdlib>

#include "app/message.h"
#include "app/product_call.h"
#include "app/startup_moments.h"
#include "app/translations.h"
#include "config/records.h"
#include "platform/program_dir.h"
#include "platform/single_instance.h"
#include "shell/main_window.h"
#include "shell/main_window_style.h"
#include "shell/menu_commands.h"
#include "shell/navigation_events.h"
#include "shell/shell_session.h"
#include "shell/startup.h"

namespace {

// A second instance is refused only after its login.
void ensureSingleInstance() {
    const std::string name = atrium::instanceName();
    if (atrium::instanceIsRunning(name)) {
        atrium::showMessage("本程序已经运行！", atrium::kInformation, true);
        std::exit(0);
    }
    atrium::holdInstance(name);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    atrium::loadChineseTranslations(app);
    atrium::applyApplicationLook(app);
    QApplication::setQuitOnLastWindowClosed(false);

    const std::filesystem::path dir = atrium::installationDirectory();
    atrium::setSystemTitle(atrium::readSystemInfo(dir).title);

    int32_t connectionHandle = 0;
    atrium::noteStartupMoment("login-start");
    const int32_t loggedIn = atrium::callLogin(&connectionHandle);
    atrium::noteStartupMoment("login-end");
    if (loggedIn == 0) return 0;
    ensureSingleInstance();

    atrium::ShellSession session;
    session.programDir = dir;
    session.window = new atrium::MainWindow(dir);
    atrium::connectMenuCommands(session);
    atrium::connectNavigationEvents(session);
    // Sized to the screen first, so it fills the screen also where no window manager maximises.
    session.window->setGeometry(session.window->screen()->availableGeometry());
    session.window->showMaximized();
    session.onMark = atrium::unattendedStartupMarks(session.window);
    atrium::startMainWindow(session);

    app.exec();
    return 1;  // the loop ended by itself; every orderly end leaves through exit(0) before
}
