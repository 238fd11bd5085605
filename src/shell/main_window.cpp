/*
 * Builds the window's client widget, menus and controls, then wires the navigation and workbench
 * buttons to the page operations. Each page operation only passes a bundle of control pointers and
 * programDir_ to the free function of the same name. Layout is driven by an event filter on the
 * client: every resize of it calls layoutControls, which sizes all controls from outerSize and the
 * status parts and applies the result by object name. Close requests and destruction go to
 * optional callbacks set by the owner.
 */
#include "shell/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

#include "shell/main_window_design.h"
#include "shell/main_window_style.h"

namespace atrium {

MainWindow::MainWindow(std::filesystem::path programDir, QWidget* parent)
    : QMainWindow(parent), programDir_(std::move(programDir)) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Atrium 企业管理平台"));
    setStyleSheet(mainWindowStyleSheet());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("客户区"));
    client->setProperty("look", QStringLiteral("client"));
    // A plain QWidget paints a style sheet background only with this attribute, so the client's
    // look can take effect.
    client->setAttribute(Qt::WA_StyledBackground);
    // The window is never made smaller than its design size; maximised it fills the screen.
    client->setMinimumSize(kMainWindowClientWidth, kMainWindowClientHeight);
    setCentralWidget(client);
    // Nor larger than the screen, which is read again whenever its size changes.
    if (QScreen* display = screen()) {
        setMaximumSize(display->size());
        connect(display, &QScreen::geometryChanged, this,
                [this](const QRect& area) { setMaximumSize(area.size()); });
    }

    // Menus are built before the resize below, which adds the menu bar's height so that the client
    // area starts at its design size.
    menus_ = buildMainWindowMenus(this);
    controls_ = buildMainWindowControls(client, this);
    resize(kMainWindowClientWidth, kMainWindowClientHeight + menuBar()->sizeHint().height());

    const MainWindowControls& c = controls_;
    // Buttons 0, 1 and 2 match the pages of the navigation tabs, which are built in that same
    // order.
    connect(c.业务_超级按钮, &QToolButton::clicked, this, [this] { selectNavigationTab(0); });
    connect(c.管理_超级按钮, &QToolButton::clicked, this, [this] { selectNavigationTab(1); });
    connect(c.协作_超级按钮, &QToolButton::clicked, this, [this] { selectNavigationTab(2); });
    connect(c.工作台_超级按钮, &QToolButton::clicked, this, [this] { showWorkbenchOverview(); });
    connect(c.主_返回_超级按钮, &QToolButton::clicked, this, [this] { returnToHomePage(); });

    // The controls stay where they are designed until the first size change lays them out.
    client->installEventFilter(this);
}

MainWindow::~MainWindow() {
    // Runs in the destructor body, before QWidget deletes the child controls, so the handler can
    // still reach them.
    if (destroyHandler_) destroyHandler_();
}

NavigationTabControls MainWindow::navigationTabControls() const {
    return {controls_.navigationTabs, controls_.业务_超级按钮, controls_.管理_超级按钮,
            controls_.协作_超级按钮};
}

WorkbenchPageControls MainWindow::workbenchPageControls() const {
    return {controls_.centreTabs, controls_.下_超级按钮, controls_.右_超级按钮,
            controls_.主_返回_超级按钮};
}

// Adds the design's chrome constants instead of measuring the real frame, so a given client size
// always yields the same outer size.
QSize MainWindow::outerSize() const {
    return controls_.client->size() + QSize(kMainWindowChromeWidth, kMainWindowChromeHeight);
}

// Like the page operations below, this only hands the control bundle and programDir_ to the
// function in shell/pages.h.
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
    // Stored before laying out so the pass starts from the new parts; while minimised they are
    // stored but shown only after the next resize.
    statusParts_ = std::move(parts);
    layoutControls();
}

void MainWindow::layoutControls() {
    if (isMinimized()) return;
    const QSize outer = outerSize();
    const MainWindowLayout layout = layoutMainWindow(outer.width(), outer.height(), statusParts_);
    applyLayout(layout);
    // The layout returns the parts it placed, and keeping them makes the next pass start from the
    // same values.
    statusParts_ = layout.statusParts;
}

void MainWindow::applyLayout(const MainWindowLayout& layout) {
    // Each placement is matched to a control by object name among all of the client's descendants;
    // a name with no matching control is skipped.
    for (const PlacedControl& placed : layout.controls) {
        const QString name =
            QString::fromUtf8(placed.name.data(), static_cast<qsizetype>(placed.name.size()));
        if (auto* control = controls_.client->findChild<QWidget*>(name)) {
            const Rect& r = placed.rect;
            control->setGeometry(r.left, r.top, r.width, r.height);
        }
    }
    // Layout entry i drives 状态标签 label i, both its rectangle and its text.
    for (std::size_t i = 0; i < layout.statusLabels.size(); ++i) {
        QLabel* label = controls_.状态标签[i];
        const StatusLabelText& mirror = layout.statusLabels[i];
        label->setGeometry(mirror.rect.left, mirror.rect.top, mirror.rect.width,
                           mirror.rect.height);
        label->setText(QString::fromStdString(mirror.text));
    }
}

void MainWindow::setCloseRequestHandler(std::function<bool()> handler) {
    closeRequestHandler_ = std::move(handler);
}

void MainWindow::setDestroyHandler(std::function<void()> handler) {
    destroyHandler_ = std::move(handler);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only the client's resize triggers a layout; every event is still passed on, so none is
    // consumed here.
    if (watched == controls_.client && event->type() == QEvent::Resize) layoutControls();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closeRequestHandler_ && !closeRequestHandler_()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace atrium
