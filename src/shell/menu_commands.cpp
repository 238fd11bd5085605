#include "shell/menu_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <filesystem>

#include "company/row_ops.h"
#include "config/preferences.h"
#include "config/program_end.h"
#include "config/refused_link.h"
#include "db/sql_text.h"
#include "dialogs/message_box.h"
#include "launch/product_call.h"
#include "main_window/main_window.h"
#include "main_window/widgets.h"
#include "platform/program_dir.h"
#include "platform/shell_open.h"
#include "platform/trusted_links.h"
#include "shell/failure_handler.h"
#include "shell/shell_session.h"

namespace atrium {
namespace {

void callStandard(ShellSession& s, const char* library, const char* exportName) {
    callProductLibrary(s.programDir, library, exportName, s.windowHandle(),
                       s.connectionHandleText());
}

// Opens a help file of the installation, or says that it is missing. The opener gets the file's
// path with no link in it; a link another member may have put in its place is named instead.
void openHelpFile(ShellSession& s, const char* relative, const char* missingMessage) {
    const std::optional<ReachedFile> file = reachFile(programPath(s.programDir, relative));
    std::error_code ec;
    if (file && std::filesystem::exists(file->path(), ec))
        shellOpen(file->path().string());
    else if (!reportRefusedLink())
        showMessage(missingMessage, kError, true);
}

void startWizard(ShellSession& s) {
    callStandard(s, kWizardLibrary, kWizardExport);
}

}  // namespace

int shellExit(ShellSession& s) {
    if (readPreference(s.programDir, kNoBackupQuestionKey) != "Y" &&
        askConfirmation("您是否现在备份数据库？"))
        callStandard(s, kBackupLibrary, kBackupExport);
    if (askConfirmation("您要退出系统吗？") != 1) return 0;
    leaveSession(s);
    requestProgramEnd(0);
    return 1;
}

void leaveSession(ShellSession& s) {
    if (s.onlineRecorded)
        updateRows(s.db, "system_user_zt", "[是否在线]='N'",
                   "[帐号]='" + sqlQuote(s.user.account) + "' and [是否在线]='Y'");
    callEndChat(s.programDir);
    // The window goes; the program destroys it on its way out, and its destroy handler ends the
    // chat component once more.
    if (s.window) s.window->hide();
}

void logOff() {
    logOff(QCoreApplication::applicationFilePath().toStdString());
}

void logOff(const std::string& program) {
    if (askConfirmation("确定要注销吗？") != 1) return;
    // QProcess reports a program that cannot be executed, not only one that cannot be forked.
    if (program.empty() || !QProcess::startDetached(QString::fromStdString(program), {}))
        showMessage("无法重新启动程序，请手动启动：" + program, kError, true);
    requestProgramEnd(0);
}

void connectMenuCommands(ShellSession& s) {
    MainWindow* w = s.window;
    const MainWindowMenus& m = w->menus();
    const MainWindow& c = *w;
    QObject::connect(m.备份与恢复, &QAction::triggered, w,
                     [&s] { callStandard(s, kBackupLibrary, kBackupExport); });
    QObject::connect(m.个人设置, &QAction::triggered, w,
                     [&s] { callStandard(s, kPersonalSettingsLibrary, kPersonalSettingsExport); });
    QObject::connect(m.注销, &QAction::triggered, w, [] { logOff(); });
    QObject::connect(m.退出, &QAction::triggered, w, [&s] { shellExit(s); });
    QObject::connect(m.系统帮助, &QAction::triggered, w,
                     [&s] { openHelpFile(s, "\\help\\helpme.htm", "未找到帮助文件！"); });
    QObject::connect(m.系统客户端配置帮助, &QAction::triggered, w, [&s] {
        openHelpFile(s, "\\help\\managehelp.chm", "没有找到系统客户端帮助文档！");
    });
    QObject::connect(m.新手向导, &QAction::triggered, w, [&s] { startWizard(s); });
    QObject::connect(m.访问公司主页, &QAction::triggered, w, [] { shellOpen(kSupplierHomePage); });
    QObject::connect(m.关于, &QAction::triggered, w,
                     [&s] { callStandard(s, kAboutLibrary, kAboutExport); });
    QObject::connect(c.header().homePageLink(), &ReleaseLabel::leftButtonReleased, w,
                     [] { shellOpen(kSupplierHomePage); });
    QObject::connect(c.header().guideLink(), &ReleaseLabel::leftButtonReleased, w,
                     [&s] { startWizard(s); });
    // A close request before start-up is done is refused (the window is not shown yet then).
    w->setCloseRequestHandler([&s] { return s.started && shellExit(s) != 0; });
    // While the window lives, the failure dialog's exit leaves the session; the window goes
    // before the session, and its destroy handler gives the program's handler back (and keeps
    // its own copy of the directory).
    FailureHandler before =
        setFailureHandler(shellFailureHandler(s.programDir, [&s] { leaveSession(s); }));
    w->setDestroyHandler([programDir = s.programDir, before = std::move(before)] {
        setFailureHandler(before);
        callEndChat(programDir);
    });
}

}  // namespace atrium
