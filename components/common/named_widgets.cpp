#include "named_widgets.h"

#include <QLineEdit>
#include <QPushButton>

namespace atrium::component {

QPushButton* namedButton(const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(caption));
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
