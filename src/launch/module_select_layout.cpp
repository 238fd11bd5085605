/*
 * Design rectangles of the module selection window and the resize rule that keeps the check list
 * filling the panel.
 */
#include "launch/module_select_layout.h"

#include <algorithm>

namespace atrium {

ModuleSelectRects moduleSelectDesignRects() {
    ModuleSelectRects r;
    r.frame = {2, 2, 348, 412};
    r.titleStrip = {1, 1, 331, 15};
    r.closePicture = {332, 1, 15, 15};
    r.panel = {1, 16, 346, 395};
    r.checkList = {8, 36, 330, 351};
    return r;
}

ModuleSelectRects layoutModuleSelectWindow(int clientWidth, int clientHeight,
                                           const ModuleSelectRects& current) {
    ModuleSelectRects r = current;
    // Assigning through the base class replaces only the frame parts; the check list's left and
    // top are kept.
    static_cast<DialogFrameRects&>(r) = layoutDialogFrame(clientWidth, clientHeight, current);
    auto size = [](int value) { return std::max(value, 0); };
    // With the design panel 346 x 395 and the list at 8,36, this gives 346 - 16 = 330 by 395 - 36
    // - 8 = 351, the design size.
    r.checkList.width = size(r.panel.width - 2 * r.checkList.left);
    r.checkList.height = size(r.panel.height - r.checkList.top - r.checkList.left);
    return r;
}

}  // namespace atrium
