#pragma once
// The own-drawn frame of the borderless dialogs (the failure dialog, the module selection
// window): the dialog's blue shows as the edge around the frame `界面外形父窗`, which holds the
// shaded title strip `界面外形标题`, the close picture `界面外形关闭` and the light body panel
// `界面外形背景` that carries the dialog's own controls.
#include <QString>

#include "dialogs/dialog_frame_layout.h"

class QAbstractButton;
class QFrame;
class QLabel;
class QWidget;

namespace atrium {

struct DialogFrame {
    QFrame* frame = nullptr;
    QLabel* titleStrip = nullptr;
    QAbstractButton* closePicture = nullptr;
    QWidget* panel = nullptr;
};

// Gives `dialog` the look of the borderless dialogs (12-pixel text, the blue edge), `title` as
// its window title, and builds its frame at `design`, the strip showing `title`. Pressing the
// left or the right mouse button on the strip drags the dialog. The caller connects the close
// picture and puts its controls on the panel.
DialogFrame buildDialogFrame(QWidget& dialog, const QString& title, const DialogFrameRects& design);

// Where the frame's parts are now, and moving them.
DialogFrameRects dialogFrameRects(const DialogFrame& parts);
void placeDialogFrame(const DialogFrame& parts, const DialogFrameRects& rects);

// Makes a left or right button pressed on `strip` drag the window it belongs to, as a caption
// would. The window system does the move where it can; elsewhere the window follows the mouse
// until the button is released.
void dragWindowByStrip(QWidget* strip);

}  // namespace atrium
