#include "shell/shell_session.h"

#include "main_window/main_window.h"

namespace atrium {

// The native id of the main window, as plug-ins receive it; QWidget::find turns it back.
intptr_t ShellSession::windowHandle() const {
    return window ? static_cast<intptr_t>(window->winId()) : 0;
}

}  // namespace atrium
