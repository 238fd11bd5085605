/*
 * Refits the frame rectangles to a new client size by arithmetic on the current rectangles'
 * margins.
 */
#include "dialogs/dialog_frame_layout.h"

#include <algorithm>

namespace atrium {

DialogFrameRects layoutDialogFrame(int clientWidth, int clientHeight,
                                   const DialogFrameRects& current) {
    // Each step uses what the steps before it left.
    DialogFrameRects r = current;
    auto size = [](int value) { return std::max(value, 0); };

    // With the failure dialog's design at 423x186: frame 419x182, panel 417x165, close picture
    // left 403, strip width 402, which is the design itself.
    r.frame.width = size(clientWidth - 2 * r.frame.left);
    r.frame.height = size(clientHeight - 2 * r.frame.top);

    r.panel.width = size(r.frame.width - 2 * r.panel.left);
    r.panel.height = size(r.frame.height - r.panel.top - r.panel.left);

    r.closePicture.left = r.frame.width - r.closePicture.width - r.closePicture.top;
    r.titleStrip.width = size(r.closePicture.left - r.titleStrip.left);
    return r;
}

}  // namespace atrium
