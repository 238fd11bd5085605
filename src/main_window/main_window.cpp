/*
 * Builds the main window's client area from its panels, menus and two timers, and keeps their
 * controls placed for the current size. Each resize of the client area runs layoutControls, which
 * asks layoutMainWindow for the rectangles at the design's outer size, moves each listed control
 * through controlOf and hands the status labels their text. The page operations pass the current
 * tab control and buttons, with programDir_, to the free functions of main_window/pages.h, which
 * store the page chosen. Close requests and destruction go to optional callbacks set from outside.
 */
#include "main_window/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "main_window/control_kinds.h"
#include "main_window/design.h"
#include "main_window/style.h"
#include "main_window/widgets.h"

namespace atrium {

MainWindow::MainWindow(std::filesystem::path programDir, QWidget* parent)
    : QMainWindow(parent), programDir_(std::move(programDir)) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Atrium 企业管理平台"));
    setStyleSheet(mainWindowStyleSheet());

    // All panels are parented to this widget, and the event filter installed at the end watches
    // its resizes rather than the window's, so the layout follows the area below the menu bar.
    auto* client = client_ = new QWidget(this);
    client->setObjectName(QStringLiteral("客户区"));
    client->setProperty("look", QStringLiteral("client"));
    client->setAttribute(Qt::WA_StyledBackground);
    // The window is never made smaller than its design size; maximised it fills the screen.
    client->setMinimumSize(kMainWindowClientWidth, kMainWindowClientHeight);
    setCentralWidget(client);
    // Nor larger than the screen, which is read again whenever its size changes.
    if (QScreen* display = screen()) {
        setMaximumSize(display->size());
        // With this window as context object, the connection ends when the window is destroyed.
        connect(display, &QScreen::geometryChanged, this,
                [this](const QRect& area) { setMaximumSize(area.size()); });
    }

    // The menus go into the menu bar before the resize below, so the bar's size hint already
    // counts them.
    menus_ = buildMainWindowMenus(this);
    header_ = std::make_unique<HeaderBar>(client);
    navigation_ = std::make_unique<NavigationPanel>(client);
    workbench_ = std::make_unique<WorkbenchPanel>(client);
    // The home page is made inside the workbench's home page, so the workbench has to exist first.
    home_ = std::make_unique<HomePage>(workbench_->homePage());
    pageButtons_ = std::make_unique<PageButtons>(client);
    statusLine_ = std::make_unique<StatusLine>(client);
    // The page buttons are raised after the workbench panel is built, so they stay above the
    // centre tabs they float over instead of behind them.
    pageButtons_->raise();
    // Neither timer is started here; they are reached through reminderTimer() and
    // onlineCheckTimer().
    reminderTimer_ = new QTimer(this);
    reminderTimer_->setObjectName(QStringLiteral("时钟2"));
    onlineCheckTimer_ = new QTimer(this);
    onlineCheckTimer_->setObjectName(QStringLiteral("时钟3"));
    // The height adds the menu bar's hint to the design height, so the client area starts at its
    // design size and meets the minimum set above.
    resize(kMainWindowClientWidth, kMainWindowClientHeight + menuBar()->sizeHint().height());

    const NavigationPanel& n = *navigation_;
    // The indices 0, 1 and 2 are the tab indices that selectNavigationTab turns into the stored
    // values A, B and C.
    connect(n.businessButton(), &QToolButton::clicked, this, [this] { selectNavigationTab(0); });
    connect(n.managementButton(), &QToolButton::clicked, this, [this] { selectNavigationTab(1); });
    connect(n.collaborationButton(), &QToolButton::clicked, this,
            [this] { selectNavigationTab(2); });
    connect(home_->workbenchButton(), &QToolButton::clicked, this,
            [this] { showWorkbenchOverview(); });
    connect(pageButtons_->back(), &QToolButton::clicked, this, [this] { returnToHomePage(); });

    // The controls stay where they are designed until the first size change lays them out.
    client->installEventFilter(this);
}

MainWindow::~MainWindow() {
    // The destructor body runs before the member panels and the child widgets are destroyed, so
    // the handler can still reach them.
    if (destroyHandler_) destroyHandler_();
}

NavigationTabControls MainWindow::navigationTabControls() const {
    return navigation_->tabControls();
}

WorkbenchPageControls MainWindow::workbenchPageControls() const {
    return pageButtons_->pageControls(workbench_->pages());
}

QSize MainWindow::outerSize() const {
    // Adds the design's fixed chrome to the real client size instead of measuring the platform
    // frame, so the layout sees the same outer size on every platform.
    return client_->size() + QSize(kMainWindowChromeWidth, kMainWindowChromeHeight);
}

// Each page operation builds the control set anew, so it acts on the current widgets, and passes
// programDir_ so the chosen page is written to the preferences there.
void MainWindow::syncWorkbenchPage() {
    atrium::syncWorkbenchPage(workbenchPageControls(), programDir_);
}

void MainWindow::showWorkbenchPage(int page) {
    atrium::showWorkbenchPage(workbenchPageControls(), page, programDir_);
}

void MainWindow::showWorkbenchOverview() {
    atrium::showWorkbenchOverview(workbenchPageControls(), programDir_);
}

void MainWindow::returnToHomePage() {
    atrium::returnToHomePage(workbenchPageControls(), programDir_);
}

void MainWindow::restoreWorkbenchPage() {
    atrium::restoreWorkbenchPage(workbenchPageControls(), programDir_);
}

void MainWindow::selectNavigationTab(int page) {
    atrium::selectNavigationTab(navigationTabControls(), page, programDir_);
}

void MainWindow::restoreNavigationTab() {
    atrium::restoreNavigationTab(navigationTabControls(), programDir_);
}

void MainWindow::setStatusParts(std::vector<StatusPart> parts) {
    // Laying out at once shows the new parts without waiting for the next resize.
    statusParts_ = std::move(parts);
    layoutControls();
}

void MainWindow::layoutControls() {
    // While minimised nothing moves and statusParts_ keeps its previous widths until the next
    // layout.
    if (isMinimized()) return;
    const QSize outer = outerSize();
    const MainWindowLayout layout = layoutMainWindow(outer.width(), outer.height(), statusParts_);
    applyLayout(layout);
    // Keeps the parts with the widths the layout gave them, so statusParts() reports what the
    // status line shows.
    statusParts_ = layout.statusParts;
}

void MainWindow::applyLayout(const MainWindowLayout& layout) {
    // Only the controls the layout lists are moved; every other widget keeps its designed place.
    for (const PlacedControl& placed : layout.controls)
        placeControl(controlOf(placed.control), placed.rect);
    statusLine_->showParts(layout.statusLabels);
}

// Maps each layout control to the widget of the panel that owns it; a value outside the
// enumeration falls through to nullptr.
QWidget* MainWindow::controlOf(Control control) const {
    const HeaderBar& h = *header_;
    const NavigationPanel& n = *navigation_;
    const ReminderPanel& r = n.reminders();
    const WorkbenchPanel& w = *workbench_;
    const HomePage& p = *home_;
    const PageButtons& b = *pageButtons_;
    const StatusLine& s = *statusLine_;
    switch (control) {
        case Control::宽顶横条:
            return h.banner();
        case Control::主细分界_外形框:
            return h.line();
        case Control::细顶横条:
            return h.strip();
        case Control::logoPicture:
            return h.logo();
        case Control::brandCaption:
            return h.brand();
        case Control::mottoCaption:
            return h.motto();
        case Control::主_公司主页_标签:
            return h.homePageLink();
        case Control::主_帮助_标签:
            return h.guideLink();
        case Control::业务_超级按钮:
            return n.businessButton();
        case Control::管理_超级按钮:
            return n.managementButton();
        case Control::协作_超级按钮:
            return n.collaborationButton();
        case Control::选择夹_外形框1:
            return n.frame();
        case Control::navigationTabs:
            return n.tabs();
        case Control::businessCanvas:
            return n.businessCanvas();
        case Control::业务_树型框:
            return n.businessTree();
        case Control::managementCanvas:
            return n.managementCanvas();
        case Control::管理_树型框:
            return n.managementTree();
        case Control::信息_标签:
            return n.loadingNotice();
        case Control::collaborationCanvas:
            return n.collaborationCanvas();
        case Control::协作_树型框:
            return n.collaborationTree();
        case Control::reminderPanel:
            return r.panel();
        case Control::reminderCaption:
            return r.caption();
        case Control::提醒数:
            return r.unreadCount();
        case Control::reminderCountCaption:
            return r.countCaption();
        case Control::reminderCountBox:
            return r.countBox();
        case Control::unreadOnlyBox:
            return r.unreadOnlyBox();
        case Control::提醒_超级框:
            return r.list();
        case Control::centreTabs:
            return w.pages();
        case Control::下_超级按钮:
            return b.previous();
        case Control::右_超级按钮:
            return b.next();
        case Control::主_返回_超级按钮:
            return b.back();
        case Control::执行功能:
            return w.workbenchRelay();
        case Control::流程功能:
            return w.flowRelay();
        case Control::欢迎用户_标签:
            return p.welcome();
        case Control::工作台_超级按钮:
            return p.workbenchButton();
        case Control::平台信息_外形框:
            return p.platformFrame();
        case Control::platformPicture:
            return p.platformPicture();
        case Control::companyCaption:
            return p.companyCaption();
        case Control::模块报表_图片框:
            return p.listsBox();
        case Control::模块_图片框:
            return p.moduleStrip();
        case Control::模块设置_超级按钮:
            return p.moduleSettingsButton();
        case Control::模块_超级框:
            return p.moduleList();
        case Control::报表_图片框:
            return p.reportStrip();
        case Control::报表刷新_超级按钮:
            return p.reportRefreshButton();
        case Control::报表_超级框:
            return p.reportList();
        case Control::医院_控制台图片框:
            return w.consoleBox();
        case Control::真_工作台:
            return w.consoleTemplate();
        case Control::statusBar:
            return s.bar();
        case Control::statusFrame:
            return s.frame();
        case Control::状态标签1:
            // The four status labels are held in order, so label 1 is index 0 and mirrors status
            // part 0.
            return s.labels()[0];
        case Control::状态标签2:
            return s.labels()[1];
        case Control::状态标签3:
            return s.labels()[2];
        case Control::状态标签4:
            return s.labels()[3];
    }
    return nullptr;
}

void MainWindow::setCloseRequestHandler(std::function<bool()> handler) {
    closeRequestHandler_ = std::move(handler);
}

void MainWindow::setDestroyHandler(std::function<void()> handler) {
    destroyHandler_ = std::move(handler);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the client area trigger a layout; the event is still passed on so the client
    // handles it as usual.
    if (watched == client_ && event->type() == QEvent::Resize) layoutControls();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A handler returning false ignores the event, which keeps the window open; Qt sends this
    // event for the close button and for close() alike.
    if (closeRequestHandler_ && !closeRequestHandler_()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace atrium
