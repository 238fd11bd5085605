#include "named_widgets.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace atrium::component {

QPushButton* namedButton(const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(caption));
    // Room for the whole caption: the style's own hint runs short for Chinese captions whose
    // glyphs come from a fallback font.
    const int captionWidth = button->fontMetrics().horizontalAdvance(button->text());
    button->setMinimumWidth(std::max(button->sizeHint().width(), captionWidth + 32));
    return button;
}

QLineEdit* namedEdit(const char* name, QWidget* parent, bool password) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setAccessibleName(QString::fromUtf8(name));
    if (password) edit->setEchoMode(QLineEdit::Password);
    return edit;
}

}  // namespace atrium::component
