#pragma once
// Unattended runs (the README's demo command without a display): when ATRIUM_SCREENSHOT names a
// PNG file, the main window is saved to it once the shell marks its start-up ready (a dialog the
// start-up opens next, such as the newcomer wizard, may still be open) and the program ends with
// exit code 0 (1 when the file cannot be saved). `page` (ATRIUM_SCREENSHOT_PAGE), when not
// empty, names the page of the centre tab control to show in it.
#include <string>

class QWidget;

namespace atrium {

// Saves the window on the next turn of the event loop (also the loop of a dialog opened right
// after) and asks the program to end.
void saveScreenshotSoon(QWidget* window, const std::string& file, const std::string& page);

}  // namespace atrium
