#pragma once
// Geometry of the failure dialog: where its frame, body panel, close picture, title strip and
// detail box go for a given dialog size. Plain values, no widgets.
#include "dialogs/dialog_frame_layout.h"

namespace atrium {

// The rectangles the layout moves: the frame's parts, and the detail box, which lies in the
// panel.
struct InfoDialogRects : DialogFrameRects {
    Rect detailBox;

    friend bool operator==(const InfoDialogRects&, const InfoDialogRects&) = default;
};

// Dialog sizes: collapsed shows the message only, expanded also the detail box.
constexpr int kInfoDialogWidth = 423;
constexpr int kInfoDialogCollapsedHeight = 186;
constexpr int kInfoDialogExpandedHeight = 311;

// The rectangles as the dialog is designed (collapsed; the detail box lies below the panel).
InfoDialogRects infoDialogDesignRects();

// Fits the frame to a dialog client area of `clientWidth` x `clientHeight` as layoutDialogFrame
// does, and the detail box to the panel: it fills the panel below its top, keeping its left
// margin at the bottom. A height that would come out negative (the detail box of the collapsed
// dialog) is 0.
InfoDialogRects layoutInfoDialog(int clientWidth, int clientHeight, const InfoDialogRects& current);

}  // namespace atrium
