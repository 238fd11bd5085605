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

// The design rectangle of the named control, relative to its parent; an unknown name gives an
// empty rectangle at 0, 0.
Rect mainWindowDesignRect(std::string_view name);

}  // namespace atrium
