#pragma once
// The status line at the bottom of the client area: the hidden status bar whose parts four
// labels in a frame mirror.
#include <array>

#include "main_window/layout.h"

class QFrame;
class QLabel;
class QWidget;

namespace atrium {

class StatusLine {
  public:
    // Makes the hidden bar, the frame and its four empty labels in `client`.
    explicit StatusLine(QWidget* client);

    // Shows the parts as the layout gives them: each label with the width and text of its part.
    void showParts(const std::vector<StatusLabelText>& labels) const;

    QWidget* bar() const { return bar_; }                             // 状态条1, hidden
    QFrame* frame() const { return frame_; }                          // 状态外形框1
    const std::array<QLabel*, 4>& labels() const { return labels_; }  // 状态标签1 ... 状态标签4

  private:
    QWidget* bar_;
    QFrame* frame_;
    std::array<QLabel*, 4> labels_{};
};

}  // namespace atrium
