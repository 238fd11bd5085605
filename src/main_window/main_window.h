#pragma once
// The shell's one main window. It arranges its panels: the header, the navigation panel with
// three trees and the reminder panel, the centre tabs with the home page, the workbench console
// and the flow pages, the buttons over the pages, and the status line. It lays the panels'
// controls out on every size change and keeps the two current pages in systeminfo.ini. What the
// controls show comes from the start-up sequence and the parts of the system that fill them;
// they reach the controls through the panels and menus().
#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "main_window/header_bar.h"
#include "main_window/home_page.h"
#include "main_window/layout.h"
#include "main_window/menus.h"
#include "main_window/navigation_panel.h"
#include "main_window/page_buttons.h"
#include "main_window/pages.h"
#include "main_window/reminder_panel.h"
#include "main_window/status_line.h"
#include "main_window/workbench_panel.h"

class QTimer;

namespace atrium {

class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // `programDir` is where systeminfo.ini lives. The window is built as designed: home page,
    // business tree, status parts empty, timers stopped.
    explicit MainWindow(std::filesystem::path programDir, QWidget* parent = nullptr);
    ~MainWindow() override;

    QWidget* client() const { return client_; }  // the client area, parent of the panels
    const HeaderBar& header() const { return *header_; }
    const NavigationPanel& navigation() const { return *navigation_; }
    const ReminderPanel& reminders() const { return navigation_->reminders(); }
    const WorkbenchPanel& workbench() const { return *workbench_; }
    const HomePage& home() const { return *home_; }
    const PageButtons& pageButtons() const { return *pageButtons_; }
    const StatusLine& statusLine() const { return *statusLine_; }
    QTimer* reminderTimer() const { return reminderTimer_; }        // 时钟2, the reminders'
    QTimer* onlineCheckTimer() const { return onlineCheckTimer_; }  // 时钟3, the online record's
    const MainWindowMenus& menus() const { return menus_; }
    const std::filesystem::path& programDir() const { return programDir_; }
    NavigationTabControls navigationTabControls() const;
    WorkbenchPageControls workbenchPageControls() const;

    // The outer size the layout works with: the client area plus the frame, caption and menu
    // bar of the design (780 x 588 at the smallest).
    QSize outerSize() const;

    // Page operations (see main_window/pages.h).
    void syncWorkbenchPage();
    void showWorkbenchPage(int page);
    void showWorkbenchOverview();  // "我的工作台"
    void returnToHomePage();       // "返回"
    void restoreWorkbenchPage();
    void selectNavigationTab(int page);
    void restoreNavigationTab();

    // Replaces the parts of the hidden status bar and shows them in the status line at once.
    void setStatusParts(std::vector<StatusPart> parts);
    const std::vector<StatusPart>& statusParts() const { return statusParts_; }

    // The size-changed handler: moves the controls for the current size and mirrors the status
    // parts. Skipped while the window is minimised.
    void layoutControls();

    // Asked on every close request; false keeps the window open. Without a handler the window
    // closes.
    void setCloseRequestHandler(std::function<bool()> handler);
    // Runs when the window is destroyed.
    void setDestroyHandler(std::function<void()> handler);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void applyLayout(const MainWindowLayout& layout);
    QWidget* controlOf(Control control) const;

    std::filesystem::path programDir_;
    QWidget* client_ = nullptr;
    MainWindowMenus menus_;
    std::unique_ptr<HeaderBar> header_;
    std::unique_ptr<NavigationPanel> navigation_;
    std::unique_ptr<WorkbenchPanel> workbench_;
    std::unique_ptr<HomePage> home_;
    std::unique_ptr<PageButtons> pageButtons_;
    std::unique_ptr<StatusLine> statusLine_;
    QTimer* reminderTimer_ = nullptr;
    QTimer* onlineCheckTimer_ = nullptr;
    std::vector<StatusPart> statusParts_;
    std::function<bool()> closeRequestHandler_;
    std::function<void()> destroyHandler_;
};

}  // namespace atrium
