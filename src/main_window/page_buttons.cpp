/*
 * Creates the two step buttons and the return button directly in the client area, all hidden, and
 * hands them with the centre tab control to the page switching of main_window/pages.h.
 */
#include "main_window/page_buttons.h"

#include <QToolButton>

#include "main_window/art.h"
#include "main_window/control_kinds.h"

namespace atrium {
namespace {

QToolButton* stepButton(QWidget* client, Control control, bool forward) {
    // The control's window name becomes the button's name and its design rectangle its starting
    // place.
    const std::string_view name = windowNameOf(control);
    QToolButton* step =
        makeImageButton(client, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                        designRectOf(control), stepButtonIcon(forward), 24, QString());
    step->setProperty("look", QStringLiteral("round"));
    step->hide();
    return step;
}

}  // namespace

PageButtons::PageButtons(QWidget* client)
    : previous_(stepButton(client, Control::下_超级按钮, false)),
      next_(stepButton(client, Control::右_超级按钮, true)),
      back_(makeTextButton(client, Control::主_返回_超级按钮, QStringLiteral("返回"), "primary")) {
    back_->setIcon(returnButtonIcon());
    back_->setIconSize(QSize(16, 16));
    back_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back_->hide();
}

WorkbenchPageControls PageButtons::pageControls(QTabWidget* pages) const {
    return {pages, previous_, next_, back_};
}

void PageButtons::raise() const {
    // Raises each button over its siblings in the client area, the centre tabs included.
    for (QWidget* floating : {static_cast<QWidget*>(previous_), static_cast<QWidget*>(next_),
                              static_cast<QWidget*>(back_)})
        floating->raise();
}

}  // namespace atrium
