#pragma once
// Design rectangles to and from the toolkit's rectangles.
#include <QRect>

#include "dialogs/rect.h"

namespace atrium {

inline QRect toQRect(const Rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

inline Rect fromQRect(const QRect& r) {
    return Rect{r.x(), r.y(), r.width(), r.height()};
}

}  // namespace atrium
