/*
 * Makes a hidden status bar and a visible frame with four labels, then copies the rectangle and
 * text of each status part from the layout onto the label at the same index.
 */
#include "main_window/status_line.h"

#include <QFrame>
#include <QLabel>

#include "main_window/control_kinds.h"

namespace atrium {

StatusLine::StatusLine(QWidget* client)
    : bar_(makeControl<QWidget>(client, Control::statusBar, nullptr)),
      frame_(makeControl<QFrame>(client, Control::statusFrame, "status")) {
    // Only the frame's labels are seen; the bar stays hidden.
    bar_->hide();
    constexpr Control kLabels[] = {Control::状态标签1, Control::状态标签2, Control::状态标签3,
                                   Control::状态标签4};
    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i] = makeControl<QLabel>(frame_, kLabels[i], "statusPart", Text::Own);
}

void StatusLine::showParts(const std::vector<StatusLabelText>& labels) const {
    // Parts past the fourth are ignored, and labels with no matching part keep their previous
    // rectangle and text.
    for (std::size_t i = 0; i < labels.size() && i < labels_.size(); ++i) {
        const StatusLabelText& mirror = labels[i];
        placeControl(labels_[i], mirror.rect);
        labels_[i]->setText(QString::fromStdString(mirror.text));
    }
}

}  // namespace atrium
