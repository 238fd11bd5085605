#include "shell/info_dialog_layout.h"

#include <algorithm>

namespace atrium {

InfoDialogRects infoDialogDesignRects() {
    InfoDialogRects r;
    r.frame = {2, 2, 419, 182};
    r.panel = {1, 16, 417, 165};
    r.closePicture = {403, 1, 15, 15};
    r.titleStrip = {1, 1, 402, 15};
    r.detailBox = {17, 169, 384, 102};
    return r;
}

InfoDialogRects layoutInfoDialog(int clientWidth, int clientHeight,
                                 const InfoDialogRects& current) {
    // Each step uses what the steps before it left.
    InfoDialogRects r = current;
    auto size = [](int value) { return std::max(value, 0); };

    r.frame.width = size(clientWidth - 2 * r.frame.left);
    r.frame.height = size(clientHeight - 2 * r.frame.top);

    r.panel.width = size(r.frame.width - 2 * r.panel.left);
    r.panel.height = size(r.frame.height - r.panel.top - r.panel.left);

    r.closePicture.left = r.frame.width - r.closePicture.width - r.closePicture.top;

    r.titleStrip.width = size(r.closePicture.left - r.titleStrip.left);

    // Collapsed, the detail box would need a negative height: it stays under the panel's bottom.
    r.detailBox.height = size(r.panel.height - r.detailBox.top - r.detailBox.left);
    return r;
}

}  // namespace atrium
