#pragma once
// The shell's one main window: header, left navigation panel with three trees and the reminder
// panel, the centre tab control with the home page, the workbench console and the flow pages,
// and a status line. It lays its controls out on every size change and keeps the two current
// pages in systeminfo.ini. What the controls show comes from the start-up sequence and the
// parts of the system that fill them; they reach the controls through controls() and menus().
#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <vector>

#include "shell/main_window_controls.h"
#include "shell/main_window_layout.h"
#include "shell/main_window_menus.h"
#include "shell/pages.h"

namespace atrium {

class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // `programDir` is where systeminfo.ini lives. The window is built as designed: home page,
    // business tree, status parts empty, timers stopped.
    explicit MainWindow(std::filesystem::path programDir, QWidget* parent = nullptr);
    ~MainWindow() override;

    const MainWindowControls& controls() const { return controls_; }
    const MainWindowMenus& menus() const { return menus_; }
    const std::filesystem::path& programDir() const { return programDir_; }
    NavigationTabControls navigationTabControls() const;
    WorkbenchPageControls workbenchPageControls() const;

    // The outer size the layout works with: the client area plus the frame, caption and menu
    // bar of the design (780 x 588 at the smallest).
    QSize outerSize() const;

    // Page operations (see shell/pages.h).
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

    std::filesystem::path programDir_;
    MainWindowControls controls_;
    MainWindowMenus menus_;
    std::vector<StatusPart> statusParts_;
    std::function<bool()> closeRequestHandler_;
    std::function<void()> destroyHandler_;
};

}  // namespace atrium
