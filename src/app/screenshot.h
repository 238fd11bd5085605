#pragma once
// Unattended runs (the README's demo command without a display): when `file` (ATRIUM_SCREENSHOT)
// names a PNG file, the main window is saved to it once `ready` says the
// start-up has filled it (a dialog the start-up opens, such as the newcomer wizard, may still
// be open) and the program ends with exit code 0 (1 when the file cannot be saved). `page`, when
// not empty, names the page of the centre tab control to show in it.
#include <functional>
#include <string>

class QWidget;

namespace atrium {

void scheduleScreenshotIfAsked(QWidget* window, const std::string& file, const std::string& page,
                               std::function<bool()> ready);

}  // namespace atrium
