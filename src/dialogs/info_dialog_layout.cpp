#include "dialogs/info_dialog_layout.h"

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
    InfoDialogRects r = current;
    static_cast<DialogFrameRects&>(r) = layoutDialogFrame(clientWidth, clientHeight, current);
    // Collapsed, the detail box would need a negative height: it stays under the panel's bottom.
    r.detailBox.height = std::max(r.panel.height - r.detailBox.top - r.detailBox.left, 0);
    return r;
}

}  // namespace atrium
