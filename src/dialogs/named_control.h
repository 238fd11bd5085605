#pragma once
// Controls carry their window-definition name as object name; controls that show no text of
// their own also carry it as accessible name, so screen readers and UI automation find them.
#include <QString>

namespace atrium {

template <typename W>
W* namedControl(W* widget, const char* name, bool accessible) {
    widget->setObjectName(QString::fromUtf8(name));
    if (accessible) widget->setAccessibleName(widget->objectName());
    return widget;
}

}  // namespace atrium
