#pragma once
// How the panels of the main window make their controls. Every control carries its window name
// as objectName (and, when it shows no text of its own, as accessible name too), an empty text
// tag in the property "tag" and its look in the property "look", and starts at its design
// rectangle. Kinds: picture boxes are labels showing a pixmap, shape boxes frames, trees and
// list views tree widgets (list views in report form), picture and image buttons tool buttons.
#include <QIcon>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

#include "dialogs/qt_rect.h"
#include "main_window/design.h"
#include "workbench/control_tags.h"

class QLabel;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace atrium {

// Whether a control shows a text of its own; the others carry their name for screen readers.
enum class Text { Own, None };

template <class T>
T* makeControl(QWidget* parent, const QString& name, const Rect& rect, const char* look,
               Text text = Text::None) {
    auto* control = new T(parent);
    control->setObjectName(name);
    if (text == Text::None) control->setAccessibleName(name);
    setControlTag(control, QString());
    if (look) control->setProperty("look", QString::fromLatin1(look));
    control->setGeometry(toQRect(rect));
    return control;
}

template <class T>
T* makeControl(QWidget* parent, Control control, const char* look, Text text = Text::None) {
    const std::string_view name = windowNameOf(control);
    return makeControl<T>(parent,
                          QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                          designRectOf(control), look, text);
}

QLabel* makeLabel(QWidget* parent, Control control, const QString& caption, const char* look);
QToolButton* makeTextButton(QWidget* parent, Control control, const QString& caption,
                            const char* look);
// An image button with a picture of `iconSide` pixels; without a caption it carries its name
// for screen readers.
QToolButton* makeImageButton(QWidget* parent, const QString& name, const Rect& rect,
                             const QIcon& icon, int iconSide, const QString& caption);
QTreeWidget* makeTree(QWidget* parent, Control control);
// A list view in report form with the given columns and widths; a list of one untitled column
// shows no header.
QTreeWidget* makeListView(QWidget* parent, Control control, const char* look,
                          const QStringList& columns, const QList<int>& widths, int iconSide);
// A tab control whose pages are chosen by buttons elsewhere: the tabs keep their captions but
// the tab row is not shown, and the pages fill the control.
QTabWidget* makeButtonDrivenTabs(QWidget* parent, Control control,
                                 const std::vector<QString>& pages, const char* pageLook);

// The gap a run of spaces leaves in a label's caption: the place of the control shown in it,
// vertically aligned with the label. `before` is the caption's text up to the gap.
QRect gapOf(const QLabel* caption, const QString& before, int spaces, int height);

// Moves `widget` to the rectangle the layout gives `control`.
void placeControl(QWidget* widget, const Rect& rect);

}  // namespace atrium
