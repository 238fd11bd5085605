#include "main_window/design.h"

#include <cstddef>
#include <iterator>

namespace atrium {
namespace {

struct DesignedControl {
    Control control;
    std::string_view name;
    Rect rect;
};

// Every control with its window name and its rectangle inside its parent (named in the
// comments), in the order of Control.
constexpr DesignedControl kDesign[] = {
    // Header, in the client area.
    {Control::宽顶横条, "宽顶横条", {0, 0, 776, 66}},
    {Control::主细分界_外形框, "主细分界_外形框", {0, 66, 776, 1}},
    {Control::细顶横条, "细顶横条", {0, 67, 776, 9}},
    {Control::logoPicture, "图片框1", {10, 8, 50, 50}},
    {Control::brandCaption, "标签1", {72, 9, 420, 30}},
    {Control::mottoCaption, "标签2", {74, 40, 420, 18}},
    {Control::主_公司主页_标签, "主_公司主页_标签", {640, 38, 60, 20}},
    {Control::主_帮助_标签, "主_帮助_标签", {705, 38, 50, 20}},

    // Left panel: the three picture buttons above the frame, the tab control inside it.
    {Control::业务_超级按钮, "业务_超级按钮", {1, 78, 72, 22}},
    {Control::管理_超级按钮, "管理_超级按钮", {74, 78, 72, 22}},
    {Control::协作_超级按钮, "协作_超级按钮", {147, 78, 72, 22}},
    {Control::选择夹_外形框1, "选择夹_外形框1", {1, 100, 218, 414}},
    {Control::navigationTabs, "选择夹1", {1, 2, 216, 411}},  // in 选择夹_外形框1
    {Control::businessCanvas, "图片框3", {1, 0, 216, 390}},  // page 0 of 选择夹1
    {Control::业务_树型框, "业务_树型框", {0, 0, 215, 390}},
    {Control::managementCanvas, "图片框5", {1, 0, 216, 390}},  // page 1
    {Control::管理_树型框, "管理_树型框", {0, 0, 215, 390}},
    {Control::信息_标签, "信息_标签", {8, 150, 199, 24}},
    {Control::collaborationCanvas, "图片框6", {1, 0, 216, 390}},  // page 2
    {Control::协作_树型框, "协作_树型框", {0, 0, 215, 226}},
    {Control::reminderPanel, "图片框4", {0, 233, 216, 173}},  // reminder panel, in 图片框6
    {Control::reminderCaption, "标签4", {6, 5, 166, 18}},
    {Control::提醒数, "提醒数", {56, 4, 86, 20}},
    {Control::reminderCountCaption, "标签5", {6, 27, 112, 18}},
    {Control::reminderCountBox, "编辑框1", {56, 26, 44, 20}},
    {Control::unreadOnlyBox, "选择框1", {150, 26, 62, 20}},
    {Control::提醒_超级框, "提醒_超级框", {0, 47, 215, 119}},

    // Centre: the tab control and the buttons that float over it.
    {Control::centreTabs, "选择夹2", {222, 76, 550, 438}},
    {Control::下_超级按钮, "下_超级按钮", {706, 78, 28, 28}},
    {Control::右_超级按钮, "右_超级按钮", {738, 86, 28, 28}},
    {Control::主_返回_超级按钮, "主_返回_超级按钮", {672, 456, 88, 32}},
    {Control::执行功能, "执行功能", {0, 0, 72, 24}},  // hidden click relays
    {Control::流程功能, "流程功能", {0, 0, 72, 24}},

    // Home page, page 0 of 选择夹2.
    {Control::欢迎用户_标签, "欢迎用户_标签", {226, 5, 216, 20}},
    {Control::工作台_超级按钮, "工作台_超级按钮", {450, 5, 96, 20}},
    {Control::平台信息_外形框, "平台信息_外形框", {2, 30, 546, 226}},
    {Control::platformPicture, "图片框2", {12, 10, 522, 178}},  // in 平台信息_外形框
    {Control::companyCaption, "标签3", {12, 194, 522, 24}},
    {Control::模块报表_图片框, "模块报表_图片框", {2, 258, 546, 159}},
    {Control::模块_图片框, "模块_图片框", {2, 1, 269, 21}},  // in 模块报表_图片框
    {Control::模块设置_超级按钮, "模块设置_超级按钮", {217, 0, 53, 22}},  // in 模块_图片框
    {Control::模块_超级框, "模块_超级框", {2, 22, 268, 156}},
    {Control::报表_图片框, "报表_图片框", {275, 1, 269, 21}},
    {Control::报表刷新_超级按钮, "报表刷新_超级按钮", {216, 0, 53, 22}},  // in 报表_图片框
    {Control::报表_超级框, "报表_超级框", {275, 22, 268, 156}},

    // Console, page 1 of 选择夹2.
    {Control::医院_控制台图片框, "医院_控制台图片框", {0, 0, 550, 416}},
    {Control::真_工作台, "真_工作台", {24, 24, 100, 84}},

    // Status line at the bottom of the client area.
    {Control::statusBar, "状态条1", {0, 514, 774, 20}},
    {Control::statusFrame, "状态外形框1", {0, 518, 774, 16}},
    {Control::状态标签1, "状态标签1", {0, 0, 193, 16}},  // in 状态外形框1
    {Control::状态标签2, "状态标签2", {193, 0, 193, 16}},
    {Control::状态标签3, "状态标签3", {386, 0, 194, 16}},
    {Control::状态标签4, "状态标签4", {580, 0, 194, 16}},
};

constexpr bool inControlOrder() {
    for (std::size_t i = 0; i < std::size(kDesign); ++i) {
        if (static_cast<std::size_t>(kDesign[i].control) != i) return false;
    }
    return true;
}
static_assert(inControlOrder() &&
                  std::size(kDesign) == 1 + static_cast<std::size_t>(Control::状态标签4),
              "one row per control, in the order of Control");

const DesignedControl& designOf(Control control) {
    return kDesign[static_cast<std::size_t>(control)];
}

}  // namespace

std::string_view windowNameOf(Control control) {
    return designOf(control).name;
}

Rect designRectOf(Control control) {
    return designOf(control).rect;
}

}  // namespace atrium
