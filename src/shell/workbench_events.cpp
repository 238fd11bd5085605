#include "shell/workbench_events.h"

#include <QToolButton>

#include "shell/main_window.h"
#include "shell/shell_session.h"
#include "workbench/image_button.h"
#include "workbench/workbench_loader.h"
#include "workbench/workbench_navigation.h"

namespace atrium {
namespace {

WorkbenchPages pagesOf(ShellSession& s) {
    const MainWindowControls& c = s.window->controls();
    return {c.centreTabs, c.主_返回_超级按钮, [&s] { s.window->syncWorkbenchPage(); }};
}

}  // namespace

void loadSessionWorkbench(ShellSession& s) {
    MainWindow* w = s.window;
    const MainWindowControls& c = w->controls();
    QObject::connect(c.下_超级按钮, &QToolButton::clicked, w,
                     [&s] { stepToPreviousWorkbench(s.db, pagesOf(s)); });
    QObject::connect(c.右_超级按钮, &QToolButton::clicked, w,
                     [&s] { stepToNextWorkbench(s.db, pagesOf(s)); });

    WorkbenchClickRoutes routes;
    routes.workbench = [&s](QAbstractButton* button) {
        onWorkbenchButtonClick(s.db, button, pagesOf(s));
    };
    routes.flow = [&s](QAbstractButton* button) {
        onFlowButtonClick(s.db, button, s.windowHandle(), s.connectionHandleText());
    };
    loadWorkbench(s.db, s.programDir, s.user.account, w, qobject_cast<ImageButton*>(c.真_工作台),
                  s.loading, routes);
}

}  // namespace atrium
