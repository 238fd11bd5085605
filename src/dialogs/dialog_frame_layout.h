#pragma once
// Geometry of the own-drawn frame of the borderless dialogs (the failure dialog, the module
// selection window): where the frame, its title strip, close picture and body panel go for a
// given dialog size. Plain values, no widgets.
#include "dialogs/rect.h"

namespace atrium {

// The frame lies in the dialog; the title strip, the close picture and the panel lie in the
// frame.
struct DialogFrameRects {
    Rect frame;         // `界面外形父窗`
    Rect titleStrip;    // `界面外形标题`
    Rect closePicture;  // `界面外形关闭`
    Rect panel;         // `界面外形背景`

    friend bool operator==(const DialogFrameRects&, const DialogFrameRects&) = default;
};

// Fits the frame to a dialog client area of `clientWidth` x `clientHeight`, keeping the margins
// of the current rectangles: the frame keeps its left and top margin on all four sides; the
// panel fills the frame below its top with its left margin kept left, right and at the bottom;
// the close picture sits at the right end of the title strip, as far from the frame's right
// edge as from its top; the title strip reaches the close picture. A size that would come out
// negative is 0.
DialogFrameRects layoutDialogFrame(int clientWidth, int clientHeight,
                                   const DialogFrameRects& current);

}  // namespace atrium
