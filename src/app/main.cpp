// The shell's process entry: the system file, the login, the single-instance guard, the main
// window, then the event loop. The command line is not used. The program ends here and only
// here: every end asked for below (a request or a thrown ProgramEnd) returns from main, so the
// session's destructors run and its connection is closed.
#include <QTimer>

#include <cstdio>
#include <memory>
#include <thread>

#include "app/shell_application.h"
#include "app/startup_moments.h"
#include "app/unattended.h"
#include "app/window_ahead.h"
#include "company/connection_settings.h"
#include "config/installation_files.h"
#include "config/process_state.h"
#include "config/program_end.h"
#include "dialogs/message_box.h"
#include "dialogs/translations.h"
#include "launch/product_call.h"
#include "main_window/main_window.h"
#include "main_window/style.h"
#include "platform/program_dir.h"
#include "platform/sealed_file.h"
#include "platform/shell_open.h"
#include "platform/single_instance.h"
#include "platform/table_file.h"
#include "shell/failure_handler.h"
#include "shell/menu_commands.h"
#include "shell/navigation_events.h"
#include "shell/reminder_events.h"
#include "shell/search_events.h"
#include "shell/shell_session.h"
#include "shell/startup.h"
#include "workbench/image_cache.h"

namespace {

// The keys of the sealed files a start reads (the shell, and the login component through the
// shell's cache), then those of the workbench's image caches, derived on a thread of their own
// while the toolkit starts and the login runs, in the order they are needed. A reader that comes
// first derives its key itself; one that comes while its key is being derived waits for it.
std::jthread deriveSealedFileKeysAhead(atrium::ProcessState& state) {
    return std::jthread([&state, dir = state.installationDir] {
        const std::string password = state.settingsFor(dir).recordPassword;
        for (const std::filesystem::path& file :
             {atrium::programPath(dir, atrium::systemInfoSpec().relativeName),
              atrium::connectionSettingsPath(dir),
              atrium::programPath(dir, atrium::userInfoSpec().relativeName),
              atrium::programPath(dir, atrium::panelImagesSpec().relativeName)})
            atrium::deriveSealedFileKey(file, password);
        for (const char* cache : {atrium::kWorkbenchImageCacheName, atrium::kFlowImageCacheName})
            atrium::deriveTableFileKey(atrium::programPath(dir, cache), password);
    });
}

// A second instance is refused only after its login: false then.
bool holdSingleInstance(const atrium::UnattendedRun& unattended) {
    const std::string name = atrium::instanceName(unattended.instanceName);
    if (!atrium::acquireInstance(name)) {
        atrium::showMessage("本程序已经运行！", atrium::kInformation, true);
        return false;
    }
    return true;
}

int run(atrium::ShellApplication& app, const std::filesystem::path& dir) {
    const atrium::UnattendedRun unattended = atrium::readUnattendedRun();
    atrium::setShellOpener(unattended.shellOpener);
    atrium::setMessageLog(unattended.messageLog);
    atrium::setConfirmAnswers(unattended.confirmAnswers);
    atrium::installShellFailureHandler(dir);
    // A user the installation keeps out is told why, before any of its files is read.
    if (const std::string refusal = atrium::connectionSettingsRefusal(dir); !refusal.empty()) {
        std::fprintf(stderr, "atrium: %s\n", refusal.c_str());
        atrium::showMessage(refusal, atrium::kError, true);
        return 0;
    }
    atrium::setSystemTitle(atrium::readSystemInfo(dir).title);

    int32_t connectionHandle = 0;
    atrium::WindowAhead windowAhead(dir);
    atrium::noteStartupMoment(unattended.readyMarkFile, "login-start");
    const int32_t loggedIn = atrium::callLogin(dir, &connectionHandle);
    atrium::noteStartupMoment(unattended.readyMarkFile, "login-end");
    if (loggedIn == 0) return 0;
    if (!holdSingleInstance(unattended)) return 0;

    atrium::ShellSession session;
    session.programDir = dir;
    session.testTimerIntervalMs = unattended.timerIntervalMs;
    // The window is destroyed before the session's connection closes, whichever way the run
    // ends: its destroy handler still reaches the program's libraries.
    const std::unique_ptr<atrium::MainWindow> window = windowAhead.take();
    session.window = window.get();
    atrium::connectMenuCommands(session);
    atrium::connectNavigationEvents(session);
    atrium::connectReminderEvents(session);
    // Start-up shows the window, maximised, once it is filled.
    session.onMark = atrium::unattendedStartupMarks(session.window, unattended);
    atrium::startMainWindow(session);

    // An end asked for during start-up is honoured before the loop starts.
    if (auto exitCode = atrium::requestedProgramEnd()) return *exitCode;
    // Only now, so the palette's pinyin rules load while the user works, not while he waits.
    atrium::connectSearchPalette(session);
    app.exec();
    // Every orderly end asks for its code; a loop that ended by itself gives 1.
    return atrium::requestedProgramEnd().value_or(1);
}

}  // namespace

int main(int argc, char** argv) {
    atrium::ProcessState state(atrium::programDirectory());
    const std::jthread keys = deriveSealedFileKeysAhead(state);
    // The program takes no command line: not even the toolkit's own options (-platform, -style,
    // -stylesheet, ...) may change it.
    int toolkitArgc = argc > 0 ? 1 : 0;
    atrium::ShellApplication app(toolkitArgc, argv);
    atrium::loadChineseTranslations(app);
    atrium::applyApplicationLook(app);
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        return run(app, state.installationDir);
    } catch (const atrium::ProgramEnd& end) {
        return end.exitCode;
    }
}
