// The shell's process entry: the system record, the login, the single-instance guard, the main
// window, then the event loop. The command line is not used. The program ends here and only
// here: every end asked for below (a request or a thrown ProgramEnd) returns from main, so the
// session's destructors run and its connection is closed.
#include <QTimer>

#include "app/screenshot.h"
#include "app/shell_application.h"
#include "app/unattended.h"
#include "config/program_end.h"
#include "config/records.h"
#include "dialogs/message_box.h"
#include "dialogs/translations.h"
#include "launch/product_call.h"
#include "platform/program_dir.h"
#include "platform/shell_open.h"
#include "platform/single_instance.h"
#include "shell/failure_handler.h"
#include "shell/main_window.h"
#include "shell/main_window_style.h"
#include "shell/menu_commands.h"
#include "shell/navigation_events.h"
#include "shell/shell_session.h"
#include "shell/startup.h"

namespace {

// A second instance is refused only after its login: false then.
bool holdSingleInstance(const atrium::UnattendedRun& unattended) {
    const std::string name = atrium::instanceName(unattended.instanceName);
    if (atrium::instanceIsRunning(name)) {
        atrium::showMessage("本程序已经运行！", atrium::kInformation, true);
        return false;
    }
    atrium::holdInstance(name);
    return true;
}

int run(atrium::ShellApplication& app) {
    const atrium::UnattendedRun unattended = atrium::readUnattendedRun();
    atrium::setShellOpener(unattended.shellOpener);
    atrium::setMessageLog(unattended.messageLog);
    atrium::setConfirmAnswers(unattended.confirmAnswers);
    const std::filesystem::path dir = atrium::installationDirectory();
    atrium::installShellFailureHandler(dir);
    atrium::setSystemTitle(atrium::readSystemInfo(dir).title);

    int32_t connectionHandle = 0;
    if (atrium::callLogin(&connectionHandle) == 0) return 0;
    if (!holdSingleInstance(unattended)) return 0;

    atrium::ShellSession session;
    session.programDir = dir;
    session.window = new atrium::MainWindow(dir);
    atrium::connectMenuCommands(session);
    atrium::connectNavigationEvents(session);
    // Start-up shows the window, maximised, once it is filled.
    atrium::scheduleScreenshotIfAsked(session.window, unattended.screenshot,
                                      [&session] { return session.started; });
    atrium::startMainWindow(session);

    // An end asked for during start-up is honoured before the loop starts.
    if (auto exitCode = atrium::requestedProgramEnd()) return *exitCode;
    app.exec();
    // Every orderly end asks for its code; a loop that ended by itself gives 1.
    return atrium::requestedProgramEnd().value_or(1);
}

}  // namespace

int main(int argc, char** argv) {
    atrium::ShellApplication app(argc, argv);
    atrium::loadChineseTranslations(app);
    atrium::applyApplicationLook(app);
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        return run(app);
    } catch (const atrium::ProgramEnd& end) {
        return end.exitCode;
    }
}
