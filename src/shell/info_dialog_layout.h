#pragma once
// Geometry of the failure dialog: where its frame, body panel, close picture, title strip and
// detail box go for a given dialog size. Plain values, no widgets.

namespace atrium {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// The rectangles the layout moves. The frame lies in the dialog; the title strip, the close
// picture and the panel lie in the frame; the detail box lies in the panel.
struct InfoDialogRects {
    Rect frame;
    Rect panel;
    Rect closePicture;
    Rect titleStrip;
    Rect detailBox;

    friend bool operator==(const InfoDialogRects&, const InfoDialogRects&) = default;
};

// Dialog sizes: collapsed shows the message only, expanded also the detail box.
constexpr int kInfoDialogWidth = 423;
constexpr int kInfoDialogCollapsedHeight = 186;
constexpr int kInfoDialogExpandedHeight = 311;

// The rectangles as the dialog is designed (collapsed; the detail box lies below the panel).
InfoDialogRects infoDialogDesignRects();

// Fits the frame to a dialog client area of `clientWidth` x `clientHeight` and the parts inside
// it to the frame, keeping the margins the current rectangles have: the frame keeps its left and
// top margin on both sides, the panel its left margin on the left, right and bottom, the close
// picture sits in the top-right corner of the frame, the title strip reaches the close picture
// and the detail box fills the panel below its top. A size that would come out negative (the
// detail box of the collapsed dialog) is 0.
InfoDialogRects layoutInfoDialog(int clientWidth, int clientHeight, const InfoDialogRects& current);

}  // namespace atrium
