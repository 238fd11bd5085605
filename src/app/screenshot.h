#pragma once
// Unattended runs (the README's demo command without a display): when the environment variable
// ATRIUM_SCREENSHOT names a PNG file, the main window is saved to it once the shell marks its
// start-up ready (a dialog the start-up opens next, such as the newcomer wizard, may still be
// open) and the program ends with exit code 0.
class QWidget;

namespace atrium {

// Saves the window on the next turn of the event loop (also the loop of a dialog opened right
// after) and ends the program: 0 when saved, 1 when the file cannot be written.
void saveScreenshotSoon(QWidget* window);

}  // namespace atrium
