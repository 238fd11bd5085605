#pragma once
// Where the controls of the main window sit as the window is designed, before its first layout.
// Plain values, no widgets.
#include <string_view>

#include "dialogs/rect.h"

namespace atrium {

// The designed outer size of the main window; the window is never made smaller than this.
inline constexpr int kMainWindowDesignWidth = 780;
inline constexpr int kMainWindowDesignHeight = 588;

// The designed outer size counts the window frame, the caption and the menu bar, which leave a
// client area of 776 x 534 for the controls. Here the client area is the central widget below
// the menu bar, and the outer size the layout works with is the client size plus these margins,
// so the controls fill the client area exactly as designed.
inline constexpr int kMainWindowChromeWidth = 4;
inline constexpr int kMainWindowChromeHeight = 54;
inline constexpr int kMainWindowClientWidth = kMainWindowDesignWidth - kMainWindowChromeWidth;
inline constexpr int kMainWindowClientHeight = kMainWindowDesignHeight - kMainWindowChromeHeight;

// Flow pages and their templates: the page box fills the page, the flow-button template stands
// in its top-left corner, the arrow template (hidden) beside it.
inline constexpr Rect kWorkbenchPageBoxRect{0, 0, 550, 416};
inline constexpr Rect kFlowButtonTemplateRect{24, 24, 96, 80};
inline constexpr Rect kFlowArrowTemplateRect{132, 50, 28, 28};

// The designed controls of the main window, named as in the window definition, except the
// controls whose designer names were numbered: those carry role names, and windowNameOf gives
// their window names (logoPicture is 图片框1, centreTabs 选择夹2, and so on).
// moc reads the enumerations of the headers it is given and cannot read names that are not
// ASCII; it has no use for this one.
#ifndef Q_MOC_RUN
enum class Control {
    // Header, in the client area.
    宽顶横条,
    主细分界_外形框,
    细顶横条,
    logoPicture,
    brandCaption,
    mottoCaption,
    主_公司主页_标签,
    主_帮助_标签,
    // Left panel: the three picture buttons above the frame, the tab control inside it.
    业务_超级按钮,
    管理_超级按钮,
    协作_超级按钮,
    选择夹_外形框1,
    navigationTabs,
    businessCanvas,
    业务_树型框,
    managementCanvas,
    管理_树型框,
    信息_标签,
    collaborationCanvas,
    协作_树型框,
    reminderPanel,
    reminderCaption,
    提醒数,
    reminderCountCaption,
    reminderCountBox,
    unreadOnlyBox,
    提醒_超级框,
    // Centre: the tab control and the buttons that float over it.
    centreTabs,
    下_超级按钮,
    右_超级按钮,
    主_返回_超级按钮,
    执行功能,
    流程功能,
    // Home page, page 0 of the centre tabs.
    欢迎用户_标签,
    工作台_超级按钮,
    平台信息_外形框,
    platformPicture,
    companyCaption,
    模块报表_图片框,
    模块_图片框,
    模块设置_超级按钮,
    模块_超级框,
    报表_图片框,
    报表刷新_超级按钮,
    报表_超级框,
    // Console, page 1 of the centre tabs.
    医院_控制台图片框,
    真_工作台,
    // Status line at the bottom of the client area.
    statusBar,
    statusFrame,
    状态标签1,
    状态标签2,
    状态标签3,
    状态标签4,
};
#endif

// The name of the control in the window definition: its objectName.
std::string_view windowNameOf(Control control);

// The design rectangle of the control, relative to its parent.
Rect designRectOf(Control control);

}  // namespace atrium
