#pragma once
// The image list of lists filled from queries: 30 icons of 16 x 16 pixels, from the resources.
// Rows refer to them by index; index 24 is the reminder bell.
#include <QIcon>
#include <QPixmap>

namespace atrium {

inline constexpr int kListIconCount = 30;
inline constexpr int kListIconSize = 16;
inline constexpr int kReminderIcon = 24;

// The icon of an index; a null icon for an index outside 0 to 29.
QIcon listIcon(int index);

// The picture of an index (loaded once, then kept); a null pixmap outside 0 to 29.
QPixmap listIconPixmap(int index);

}  // namespace atrium
