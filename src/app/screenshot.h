#pragma once
// Unattended runs (the README's demo command without a display): when the environment variable
// ATRIUM_SCREENSHOT names a PNG file, the main window is saved to it once `ready` says the
// start-up has filled it (a dialog the start-up opens, such as the newcomer wizard, may still
// be open) and the program ends with exit code 0. ATRIUM_SCREENSHOT_PAGE may name the page of
// the centre tab control to show in it.
#include <functional>

class QWidget;

namespace atrium {

void scheduleScreenshotIfAsked(QWidget* window, std::function<bool()> ready);

}  // namespace atrium
