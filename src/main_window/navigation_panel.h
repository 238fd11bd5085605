#pragma once
// The left panel of the main window: three picture buttons (业务, 管理, 协作) over the frame with
// the tab control whose pages hold the business tree, the management tree with its notice
// "正在读取数据 ...", and the collaboration tree with the reminder panel below it.
#include <memory>

#include "main_window/pages.h"
#include "main_window/reminder_panel.h"

class QFrame;
class QLabel;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace atrium {

class NavigationPanel {
  public:
    // Makes the panel in `client`: the business page shown and its button selected, the
    // collaboration tree filled with its fixed items.
    explicit NavigationPanel(QWidget* client);
    ~NavigationPanel();

    // The tab control and its buttons, for page switching (main_window/pages.h).
    NavigationTabControls tabControls() const;
    // The tree of the page shown: 0 business, 1 management, 2 collaboration.
    int currentPage() const;

    QToolButton* businessButton() const { return businessButton_; }
    QToolButton* managementButton() const { return managementButton_; }
    QToolButton* collaborationButton() const { return collaborationButton_; }
    QFrame* frame() const { return frame_; }                    // 选择夹_外形框1
    QTabWidget* tabs() const { return tabs_; }                  // 选择夹1
    QLabel* businessCanvas() const { return businessCanvas_; }  // the installation's picture
    QTreeWidget* businessTree() const { return businessTree_; }
    QLabel* managementCanvas() const { return managementCanvas_; }
    QTreeWidget* managementTree() const { return managementTree_; }
    QLabel* loadingNotice() const { return loadingNotice_; }  // 信息_标签, hidden
    QLabel* collaborationCanvas() const { return collaborationCanvas_; }
    QTreeWidget* collaborationTree() const { return collaborationTree_; }
    const ReminderPanel& reminders() const { return *reminders_; }

  private:
    QToolButton* businessButton_;
    QToolButton* managementButton_;
    QToolButton* collaborationButton_;
    QFrame* frame_;
    QTabWidget* tabs_;
    QLabel* businessCanvas_;
    QTreeWidget* businessTree_;
    QLabel* managementCanvas_;
    QTreeWidget* managementTree_;
    QLabel* loadingNotice_;
    QLabel* collaborationCanvas_;
    QTreeWidget* collaborationTree_;
    std::unique_ptr<ReminderPanel> reminders_;
};

}  // namespace atrium
