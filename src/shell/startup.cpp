#include "shell/startup.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

#include "company/module_file.h"
#include "company/open_connection.h"
#include "company/role.h"
#include "company/row_ops.h"
#include "config/failure.h"
#include "config/installation_files.h"
#include "config/preferences.h"
#include "db/connection_registry.h"
#include "launch/product_call.h"
#include "main_window/main_window.h"
#include "navigation/business_tree.h"
#include "navigation/management_tree.h"
#include "navigation/module_list.h"
#include "navigation/reminder_limit.h"
#include "navigation/report_list.h"
#include "platform/program_dir.h"
#include "reminders/reminder_panel.h"
#include "shell/online_record.h"
#include "shell/reminder_events.h"
#include "shell/shell_session.h"
#include "shell/window_texts.h"
#include "shell/workbench_events.h"

namespace atrium {
namespace {

void processPendingMessages() {
    QCoreApplication::processEvents();
}

// A picture from an installation file; an empty value keeps the picture of the design.
void setPicture(QLabel* box, const std::string& bytes) {
    QPixmap picture;
    if (!bytes.empty() && picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                               static_cast<uint>(bytes.size())))
        box->setPixmap(picture);
}

std::string systemInfoValue(DbConnection& db, const std::string& item) {
    return readValueByKey(db, "system_info", "项目值", "项目", item);
}

// The installation's files, read ahead of the connection. A file that cannot be read is told
// only where the start-up has always told it, after the connection opened: a database that
// cannot be reached is told first.
struct FilesAhead {
    SealedFileRead system, user, images;
};

FilesAhead readFilesAhead(const std::filesystem::path& programDir) {
    return {loadInstallationFile(programDir, systemInfoSpec()),
            loadInstallationFile(programDir, userInfoSpec()),
            loadInstallationFile(programDir, panelImagesSpec())};
}

// The installation's pictures come from its files, not from the database: they are in place
// before the connection opens, and the window is still hidden.
void setInstallationPictures(ShellSession& s, const FilesAhead& files) {
    const MainWindow& c = *s.window;
    if (files.system.status == SealedFileStatus::Ok) {
        const SystemInfo system = systemInfoFrom(files.system.values);
        setPicture(c.header().logo(), system.logo);
        setPicture(c.home().platformPicture(), system.homePicture);
    }
    if (files.images.status == SealedFileStatus::Ok)
        setPicture(c.navigation().businessCanvas(),
                   panelImagesFrom(files.images.values).businessPanel);
}

// Returns the logged-in account.
std::string fillHeader(ShellSession& s, const SystemInfo& system, const UserInfo& user) {
    const MainWindow& c = *s.window;
    HeaderSources sources{system.title, system.subtitle, user.companyName, {}, {}, {}};
    if (user.companyName.empty()) {
        sources.dbCompany = systemInfoValue(s.db, "企业名称");
        sources.dbSoftwareName = systemInfoValue(s.db, "软件名称");
        sources.dbVersion = systemInfoValue(s.db, "版本号");
    }
    HeaderTexts texts = headerTexts(sources);
    c.home().setCompanyName(texts.companyLabel);
    s.window->setWindowTitle(QString::fromStdString(texts.caption));
    return user.loginAccount;
}

void fillStatusBar(ShellSession& s) {
    const std::string company = systemInfoValue(s.db, "企业名称");
    const std::string server = readConnectionSettings(s.programDir).server;
    const std::string role = rolePolicyFor(s.db, s.user.account);
    s.window->setStatusParts(statusBarParts(company, server, role, s.user.account));
}

void setLoadingProgress(ShellSession& s, int position, int maximum = -1) {
    if (!s.loading) return;
    if (maximum >= 0) s.loading->setProgressMaximum(maximum);
    s.loading->setProgressPosition(position);
}

// A database locked by another program ends the start-up at the first statement that waited
// for the lock in vain (the connection holds busy failures meanwhile, so the statements after it
// fail at once instead of each waiting in turn): the window would otherwise be filled from
// reads that failed, after minutes.
void endIfDatabaseBusy(ShellSession& s) {
    if (s.db.busy()) failFatally(kDatabaseBusyMessage);
}

// The newcomer wizard: "Y" never, "N" at every start, anything else once (then "Y").
void maybeStartWizard(ShellSession& s) {
    if (readPreference(s.programDir, kNoWizardKey) == "Y") return;
    if (readPreference(s.programDir, kNoWizardKey) != "N")
        writePreference(s.programDir, kNoWizardKey, "Y");
    callProductLibrary(s.programDir, kWizardLibrary, kWizardExport, s.windowHandle(),
                       s.connectionHandleText());
}

}  // namespace

void startMainWindow(ShellSession& s) {
    MainWindow& w = *s.window;
    const MainWindow& c = w;
    // The window stays hidden, its menus and close button out of reach, until start-up is done;
    // meanwhile the loading window shows the progress.
    w.menuBar()->setEnabled(false);
    w.setWindowState(Qt::WindowMaximized);
    processPendingMessages();  // the minimum size is kept by the window itself
    FilesAhead files = readFilesAhead(s.programDir);
    setInstallationPictures(s, files);

    if (s.onMark) s.onMark(StartupMark::Connecting);
    if (!openConnection(s.db, s.programDir)) failFatally(kConnectionFailedMessage);
    s.connectionHandle = registerConnection(s.db);
    s.db.holdBusyFailures(true);
    const SystemInfo system =
        systemInfoFrom(installationValuesOrFail(std::move(files.system), systemInfoSpec()));
    const UserInfo user =
        userInfoFrom(installationValuesOrFail(std::move(files.user), userInfoSpec()));
    s.user = sessionUserOf(user);

    const std::string account = fillHeader(s, system, user);
    endIfDatabaseBusy(s);
    processPendingMessages();
    w.setFocus();
    c.home().setWelcomeText(welcomeText(account));
    restrictToDigits(c.reminders().countBox());
    c.reminders().setShownCount(
        reminderCountForBox(readPreference(s.programDir, kReminderCountKey)));
    installationValuesOrFail(std::move(files.images), panelImagesSpec());

    s.loading = new LoadingWindow(&w);
    s.loading->show();
    processPendingMessages();
    fillStatusBar(s);
    endIfDatabaseBusy(s);
    buildBusinessTree(s.db, c.navigation().businessTree(), s.user.account, s.loading);
    endIfDatabaseBusy(s);
    std::error_code ec;
    std::filesystem::create_directories(programPath(s.programDir, "\\Recent"), ec);
    setLoadingProgress(s, 100);
    buildManagementTree(s.programDir, s.db, c.navigation().managementTree(), s.user.account,
                        c.navigation().loadingNotice(), true);
    fillModuleList(c.home().moduleList(), moduleFilePath(s.programDir, s.user.account));
    fillReportList(s.db, c.home().reportList(), s.user.account);
    endIfDatabaseBusy(s);
    w.restoreNavigationTab();
    processPendingMessages();

    setLoadingProgress(s, 0, 100);
    loadSessionWorkbench(s);
    endIfDatabaseBusy(s);
    startReminderPanel(s);
    endIfDatabaseBusy(s);
    // The unread ones, whatever the panel's check box says.
    refreshReminderList(s.db, s.window->reminders().list(), true,
                        s.window->reminders().shownCount(), account);
    endIfDatabaseBusy(s);
    if (s.loading) s.loading->close();
    processPendingMessages();

    registerOnlineRecord(s);
    endIfDatabaseBusy(s);
    // From here on a locked database puts off what it fails (the timers try again).
    s.db.holdBusyFailures(false);
    processPendingMessages();
    w.restoreWorkbenchPage();
    s.started = true;
    w.menuBar()->setEnabled(true);
    // Sized to the screen first, so it fills the screen also where no window manager maximises.
    if (QScreen* screen = w.screen()) w.setGeometry(screen->availableGeometry());
    w.showMaximized();
    if (s.onMark) s.onMark(StartupMark::Ready);
    // The newcomer wizard opens over the window it belongs to.
    maybeStartWizard(s);
}

}  // namespace atrium
