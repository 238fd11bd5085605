#pragma once
// Controls of the component dialogs carry their caption or field name as object name (and edit
// boxes also as accessible name), so tests and screen readers find them by it.
class QLineEdit;
class QPushButton;
class QWidget;

namespace atrium::component {

QPushButton* namedButton(const char* caption, QWidget* parent);
// An edit box; `password` hides what is typed.
QLineEdit* namedEdit(const char* name, QWidget* parent, bool password = false);

}  // namespace atrium::component
