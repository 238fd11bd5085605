#pragma once
// Geometry of the main window for a given size: the header bars stretch, the header links and
// the page buttons move right, the left panel grows downwards (its reminder panel taking a
// quarter of the extra height), the centre tab control takes all extra width and height, the
// home page shares the extra width between its two lists, and four labels at the bottom mirror
// the parts of the hidden status bar. Plain values, no widgets.
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/rect.h"
#include "main_window/design.h"

namespace atrium {

// One part of the status bar: its text and its width (-1: to the end of the bar).
struct StatusPart {
    std::string text;
    int width = 0;

    friend bool operator==(const StatusPart&, const StatusPart&) = default;
};

struct PlacedControl {
    Control control;
    std::string_view name;  // the control's window name
    Rect rect;
};

// What a status label shows: `状态标签1` mirrors part 0, `状态标签2` part 1, and so on.
struct StatusLabelText {
    Rect rect;  // inside `状态外形框1`
    std::string text;

    friend bool operator==(const StatusLabelText&, const StatusLabelText&) = default;
};

struct MainWindowLayout {
    // The moved controls in the order they are moved: header, left panel, home page, centre
    // tab control, status bar, status frame, return button. Every other control keeps its place.
    std::vector<PlacedControl> controls;
    // The status bar's parts with their new widths.
    std::vector<StatusPart> statusParts;
    // One label per part, at most four; labels without a part are left as they are.
    std::vector<StatusLabelText> statusLabels;

    // The new rectangle of a moved control, by the control or by its window name; an empty
    // rectangle for a control that stays.
    Rect rectOf(Control control) const;
    Rect rectOf(std::string_view name) const;
};

// The layout for an outer window size of `outerWidth` x `outerHeight` (780 x 588 as designed)
// and the current parts of the status bar. Each part gets an equal share of the extra width.
// The hidden status bar lies along the bottom of the client area, as the platform docks it, and
// the status frame 4 pixels below its top.
MainWindowLayout layoutMainWindow(int outerWidth, int outerHeight,
                                  const std::vector<StatusPart>& statusParts);

}  // namespace atrium
