#include "main_window/layout.h"

#include <algorithm>
#include <iterator>

#include "main_window/design.h"

namespace atrium {
namespace {

// Division rounding towards minus infinity, for sizes below the design size as well.
int floorDiv(long long numerator, long long denominator) {
    long long quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --quotient;
    return static_cast<int>(quotient);
}

}  // namespace

Rect MainWindowLayout::rectOf(Control control) const {
    auto found = std::find_if(controls.begin(), controls.end(),
                              [&](const PlacedControl& c) { return c.control == control; });
    return found == controls.end() ? Rect{} : found->rect;
}

Rect MainWindowLayout::rectOf(std::string_view name) const {
    auto found = std::find_if(controls.begin(), controls.end(),
                              [&](const PlacedControl& c) { return c.name == name; });
    return found == controls.end() ? Rect{} : found->rect;
}

MainWindowLayout layoutMainWindow(int outerWidth, int outerHeight,
                                  const std::vector<StatusPart>& statusParts) {
    const int dx = outerWidth - kMainWindowDesignWidth;
    const int dy = outerHeight - kMainWindowDesignHeight;
    const int dx2 = floorDiv(dx, 2);
    const int dy3 = floorDiv(3LL * dy, 4);  // floor(dy * 0.75)
    const int dy1 = floorDiv(dy, 4);        // floor(dy * 0.25)

    MainWindowLayout layout;
    // Starts from the design rectangle, so a coordinate the formula leaves alone keeps it.
    auto place = [&](Control control, auto&& change) -> Rect {
        Rect r = designRectOf(control);
        change(r);
        layout.controls.push_back({control, windowNameOf(control), r});
        return r;
    };

    // Header.
    place(Control::宽顶横条, [&](Rect& r) { r.width = dx + 776; });
    place(Control::细顶横条, [&](Rect& r) { r.width = dx + 776; });
    place(Control::主细分界_外形框, [&](Rect& r) { r.width = dx + 776; });
    place(Control::主_公司主页_标签, [&](Rect& r) { r.left = dx + 640; });
    place(Control::主_帮助_标签, [&](Rect& r) { r.left = dx + 705; });

    // Left panel: the trees grow with the whole extra height, the cooperation tree with three
    // quarters of it, the reminder panel below it with the last quarter.
    place(Control::选择夹_外形框1, [&](Rect& r) { r.height = dy + 414; });
    place(Control::navigationTabs, [&](Rect& r) { r.height = dy + 411; });
    place(Control::businessCanvas, [&](Rect& r) { r.height = dy + 414; });
    place(Control::业务_树型框, [&](Rect& r) { r.height = dy + 411; });
    place(Control::managementCanvas, [&](Rect& r) { r.height = dy + 414; });
    place(Control::管理_树型框, [&](Rect& r) { r.height = dy + 411; });
    place(Control::collaborationCanvas, [&](Rect& r) { r.height = dy + 414; });
    place(Control::reminderPanel, [&](Rect& r) {
        r.top = dy3 + 233;
        r.height = dy1 + 178;
    });
    place(Control::协作_树型框, [&](Rect& r) { r.height = dy3 + 226; });
    place(Control::提醒_超级框, [&](Rect& r) { r.height = dy1 + 131; });

    // Home page: the two lists share the extra width half and half.
    place(Control::欢迎用户_标签, [&](Rect& r) { r.left = dx + 226; });
    place(Control::下_超级按钮, [&](Rect& r) { r.left = dx + 706; });
    place(Control::右_超级按钮, [&](Rect& r) { r.left = dx + 738; });
    place(Control::工作台_超级按钮, [&](Rect& r) { r.left = dx + 450; });
    place(Control::平台信息_外形框, [&](Rect& r) {
        r.width = dx + 546;
        r.height = dy3 + 226;
    });
    place(Control::模块报表_图片框, [&](Rect& r) {
        r.top = dy3 + 258;
        r.width = dx + 546;
        r.height = dy1 + 185;
    });
    place(Control::模块_图片框, [&](Rect& r) { r.width = dx2 + 269; });
    place(Control::模块设置_超级按钮, [&](Rect& r) { r.left = dx2 + 217; });
    place(Control::模块_超级框, [&](Rect& r) {
        r.width = dx2 + 268;
        r.height = dy1 + 160;
    });
    place(Control::报表_图片框, [&](Rect& r) {
        r.left = dx2 + 275;
        r.width = dx2 + 269;
    });
    place(Control::报表刷新_超级按钮, [&](Rect& r) { r.left = dx2 + 216; });
    place(Control::报表_超级框, [&](Rect& r) {
        r.left = dx2 + 275;
        r.width = dx2 + 268;
        r.height = dy1 + 160;
    });

    // Centre tab control and the hidden status bar along the bottom of the client area.
    place(Control::centreTabs, [&](Rect& r) {
        r.width = dx + 550;
        r.height = dy + 438;
    });
    const Rect bar = place(Control::statusBar, [&](Rect& r) {
        r.top = dy + 514;
        r.width = dx + 780;
    });

    // Status parts: equal shares of the extra width, floor(dx / n + 193.5) each.
    const long long n = static_cast<long long>(statusParts.size());
    layout.statusParts = statusParts;
    for (StatusPart& part : layout.statusParts) part.width = floorDiv(2LL * dx + 387 * n, 2 * n);

    place(Control::statusFrame, [&](Rect& r) {
        r.top = bar.top + 4;
        r.width = bar.width;
    });

    // Status mirror: each label takes the width and text of its part and starts where the
    // previous label ends.
    constexpr Control kLabels[] = {Control::状态标签1, Control::状态标签2, Control::状态标签3,
                                   Control::状态标签4};
    int left = designRectOf(Control::状态标签1).left;
    for (std::size_t i = 0; i < layout.statusParts.size() && i < std::size(kLabels); ++i) {
        Rect r = designRectOf(kLabels[i]);
        r.left = left;
        r.width = layout.statusParts[i].width;
        layout.statusLabels.push_back({r, layout.statusParts[i].text});
        left = r.left + r.width;
    }

    place(Control::主_返回_超级按钮, [&](Rect& r) {
        r.left = dx + 672;
        r.top = dy + 466;
    });
    return layout;
}

}  // namespace atrium
