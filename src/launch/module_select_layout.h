#pragma once
// Geometry of the module selection window: where its frame, title bar, close button, background
// and check list go for a given window size. Plain values, no widgets.
#include "shell/info_dialog_layout.h"

namespace atrium {

// The frame lies in the window; the title bar, the close button and the background lie in the
// frame; the check list lies in the background.
struct ModuleSelectRects {
    Rect frame;
    Rect titleBar;
    Rect closeButton;
    Rect background;
    Rect checkList;

    friend bool operator==(const ModuleSelectRects&, const ModuleSelectRects&) = default;
};

constexpr int kModuleSelectWidth = 352;
constexpr int kModuleSelectHeight = 416;

// The rectangles as the window is designed, at 352 x 416.
ModuleSelectRects moduleSelectDesignRects();

// Fits the frame to a client area of `clientWidth` x `clientHeight`, keeping the margins of the
// current rectangles: the frame its left and top margin on all four sides; the background fills
// the frame below the title bar with its left margin kept left, right and at the bottom; the close
// button sits at the right end of the title bar, as far from the frame's right edge as from its
// top; the title bar reaches the close button; the check list fills the background with its left
// margin kept left, right and at the bottom. A size that would come out negative is 0.
ModuleSelectRects layoutModuleSelectWindow(int clientWidth, int clientHeight,
                                           const ModuleSelectRects& current);

}  // namespace atrium
