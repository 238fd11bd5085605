/*
 * Wires the workbench into the session: the stepping buttons and the loader's click routes call
 * the workbench handlers with the session's database, and flow clicks also receive the program
 * directory, the main window's native id and the connection handle as text. The start-up calls the
 * loading step after the shared connection is open.
 */
#include "shell/workbench_events.h"

#include <QToolButton>

#include "main_window/main_window.h"
#include "shell/shell_session.h"
#include "workbench/workbench_loader.h"
#include "workbench/workbench_navigation.h"

namespace atrium {
namespace {

WorkbenchPages pagesOf(ShellSession& s) {
    const MainWindow& c = *s.window;
    // Built afresh at each click, so the handlers always see the window's current pages and back
    // button.
    return {c.workbench().pages(), c.pageButtons().back(), [&s] { s.window->syncWorkbenchPage(); }};
}

}  // namespace

void loadSessionWorkbench(ShellSession& s) {
    MainWindow* w = s.window;
    const MainWindow& c = *w;
    QObject::connect(c.pageButtons().previous(), &QToolButton::clicked, w,
                     [&s] { stepToPreviousWorkbench(s.db, pagesOf(s)); });
    QObject::connect(c.pageButtons().next(), &QToolButton::clicked, w,
                     [&s] { stepToNextWorkbench(s.db, pagesOf(s)); });

    WorkbenchClickRoutes routes;
    // Each route captures the session by reference and reads the window handle and connection
    // handle only when clicked, so the session must outlive the window's buttons.
    routes.workbench = [&s](QAbstractButton* button) {
        onWorkbenchButtonClick(s.db, button, pagesOf(s));
    };
    routes.flow = [&s](QAbstractButton* button) {
        onFlowButtonClick(s.programDir, s.db, button, s.windowHandle(), s.connectionHandleText());
    };
    loadWorkbench(s.db, s.programDir, s.user.account, c.workbench().loaderTemplates(), s.loading,
                  routes);
}

}  // namespace atrium
