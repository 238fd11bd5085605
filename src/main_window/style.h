#pragma once
// The look of the shell: Fusion with a light palette and the Chinese sans-serif font, and the
// style sheet of the main window's own parts (header, panels, title strips, status line).
#include <QString>

class QApplication;

namespace atrium {

// Sets style, palette and font for the whole program; call once after creating the
// application, before the first window.
void applyApplicationLook(QApplication& app);

// The main window's style sheet, main_window.qss compiled in as a resource. Controls choose
// their look through the dynamic property "look" (header, link, panel, strip, ...), so the sheet
// does not depend on control names.
QString mainWindowStyleSheet();

}  // namespace atrium
