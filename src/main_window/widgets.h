#pragma once
// Small control kinds of the main window that Qt lacks as such.
#include <QLabel>

class QToolButton;

namespace atrium {

// A label that reports the release of the left mouse button over it: the header links and the
// reminder count with its caption react to that.
class ReleaseLabel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  signals:
    void leftButtonReleased();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A copy of an image button in the same parent: caption, tooltip, tag, images, look, size and
// position; shown or hidden like the original. The copy has no name and no connections.
QToolButton* copyImageButton(const QToolButton* original);

}  // namespace atrium
