// kvsysma.so: 系统新手向导, the newcomer wizard, modal over the main window.
#include "atrium_sdk.h"
#include "host.h"
#include "wizard_dialog.h"

ATRIUM_EXPORT intptr_t 系统新手向导(intptr_t window, const char*, const char*, const char*) {
    using namespace atrium;
    if (!component::canShowWindows()) return 0;
    WizardDialog dialog(component::windowFromHandle(window));
    dialog.exec();
    return 0;
}
