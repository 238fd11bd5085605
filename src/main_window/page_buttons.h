#pragma once
// The buttons that float over the centre tabs: the round stepping buttons to the previous and
// the next workbench (shown on flow pages) and "返回" (shown above the home page).
#include "main_window/pages.h"

class QTabWidget;
class QToolButton;
class QWidget;

namespace atrium {

class PageButtons {
  public:
    // Makes the three buttons in `client`, hidden.
    explicit PageButtons(QWidget* client);

    // The buttons with the centre tab control they belong to, for page switching.
    WorkbenchPageControls pageControls(QTabWidget* pages) const;
    // Keeps the buttons above the pages they float over.
    void raise() const;

    QToolButton* previous() const { return previous_; }  // 下_超级按钮
    QToolButton* next() const { return next_; }          // 右_超级按钮
    QToolButton* back() const { return back_; }          // 主_返回_超级按钮 "返回"

  private:
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* back_;
};

}  // namespace atrium
