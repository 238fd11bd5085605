#pragma once
// Geometry of the module selection window: where its frame, title strip, close picture, panel
// and check list go for a given window size. Plain values, no widgets.
#include "dialogs/dialog_frame_layout.h"

namespace atrium {

// The frame's parts, and the check list, which lies in the panel.
struct ModuleSelectRects : DialogFrameRects {
    Rect checkList;

    friend bool operator==(const ModuleSelectRects&, const ModuleSelectRects&) = default;
};

constexpr int kModuleSelectWidth = 352;
constexpr int kModuleSelectHeight = 416;

// The rectangles as the window is designed, at 352 x 416.
ModuleSelectRects moduleSelectDesignRects();

// Fits the frame to a client area of `clientWidth` x `clientHeight` as layoutDialogFrame does,
// and the check list to the panel: it fills the panel with its left margin kept left, right and
// at the bottom. A size that would come out negative is 0.
ModuleSelectRects layoutModuleSelectWindow(int clientWidth, int clientHeight,
                                           const ModuleSelectRects& current);

}  // namespace atrium
