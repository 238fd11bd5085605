/*
 * Provides a label that emits a signal when the left button is released inside it, and a helper
 * that makes a new tool button in the same parent, copying an existing button's settings.
 */
#include "main_window/widgets.h"

#include <QMouseEvent>
#include <QToolButton>

#include "workbench/control_tags.h"

namespace atrium {

void ReleaseLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The base handler runs first. Nothing is emitted if the press is dragged off the label and
    // released outside it, or for any button other than the left one.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit leftButtonReleased();
    }
}

QToolButton* copyImageButton(const QToolButton* original) {
    // A null original gives a null copy.
    if (!original) return nullptr;
    auto* copy = new QToolButton(original->parentWidget());
    copy->setText(original->text());
    copy->setToolTip(original->toolTip());
    copy->setIcon(original->icon());
    copy->setIconSize(original->iconSize());
    copy->setToolButtonStyle(original->toolButtonStyle());
    copy->setAutoRaise(original->autoRaise());
    copy->setCheckable(original->isCheckable());
    copy->setEnabled(original->isEnabled());
    copy->setFont(original->font());
    copy->setCursor(original->cursor());
    copy->setFocusPolicy(original->focusPolicy());
    copy->setStyleSheet(original->styleSheet());
    // Dynamic properties are copied so that style sheet rules selecting on "look" also match the
    // copy.
    for (const QByteArray& name : original->dynamicPropertyNames()) {
        copy->setProperty(name.constData(), original->property(name.constData()));
    }
    setControlTag(copy, controlTag(original));
    copy->setGeometry(original->geometry());
    // isHidden is used, not isVisible, so a copy made while the parent is not yet shown still
    // appears when the parent does.
    copy->setVisible(!original->isHidden());
    return copy;
}

}  // namespace atrium
