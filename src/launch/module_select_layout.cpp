#include "launch/module_select_layout.h"

#include <algorithm>

namespace atrium {

ModuleSelectRects moduleSelectDesignRects() {
    ModuleSelectRects r;
    r.frame = {2, 2, 348, 412};
    r.titleBar = {1, 1, 331, 15};
    r.closeButton = {332, 1, 15, 15};
    r.background = {1, 16, 346, 395};
    r.checkList = {8, 36, 330, 351};
    return r;
}

ModuleSelectRects layoutModuleSelectWindow(int clientWidth, int clientHeight,
                                           const ModuleSelectRects& current) {
    // Each step uses what the steps before it left.
    ModuleSelectRects r = current;
    auto size = [](int value) { return std::max(value, 0); };

    r.frame.width = size(clientWidth - 2 * r.frame.left);
    r.frame.height = size(clientHeight - 2 * r.frame.top);

    r.background.width = size(r.frame.width - 2 * r.background.left);
    r.background.height = size(r.frame.height - r.background.top - r.background.left);

    r.closeButton.left = r.frame.width - r.closeButton.width - r.closeButton.top;
    r.titleBar.width = size(r.closeButton.left - r.titleBar.left);

    r.checkList.width = size(r.background.width - 2 * r.checkList.left);
    r.checkList.height = size(r.background.height - r.checkList.top - r.checkList.left);
    return r;
}

}  // namespace atrium
