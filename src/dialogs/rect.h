#pragma once
// A rectangle of a window design in pixels, relative to the parent control. Plain values, no
// widgets.

namespace atrium {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace atrium
