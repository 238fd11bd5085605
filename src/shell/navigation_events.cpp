#include "shell/navigation_events.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "launch/launcher.h"
#include "launch/module_select_window.h"
#include "navigation/business_tree.h"
#include "navigation/management_tree.h"
#include "navigation/module_list.h"
#include "navigation/report_list.h"
#include "navigation/tree_events.h"
#include "records/module_file.h"
#include "records/role.h"
#include "shell/main_window.h"
#include "shell/shell_session.h"

namespace atrium {
namespace {

void launch(ShellSession& s, const std::optional<LaunchRequest>& request) {
    if (request) launchRequest(s.db, *request, s.windowHandle(), s.connectionHandleText());
}

std::string textOf(const QTreeWidgetItem* item) {
    return item ? item->text(0).toStdString() : std::string();
}

// Business tree: a main module node shows the workbench page of its title.
void businessSelectionChanged(ShellSession& s, QTreeWidgetItem* item) {
    if (!item || item->parent()) return;
    const int page = workbenchPageOf(s.db, textBeforeParenthesis(textOf(item)));
    s.window->showWorkbenchPage(page);
    s.window->controls().主_返回_超级按钮->setVisible(page > 0);
}

// Management tree: a 数据管理 module shows its workbench page, anything else the home page;
// a report type loads its reports the first time; the item opens.
void managementSelectionChanged(ShellSession& s, QTreeWidgetItem* item) {
    if (!item) return;
    s.window->showWorkbenchPage(isLeafUnder(item, "数据管理") ? workbenchPageOf(s.db, textOf(item))
                                                              : 0);
    if (isLeafUnder(item, "报表管理"))
        loadReportsOfType(s.db, item, rolePolicyFor(s.db, s.user.account));
    item->setExpanded(true);
}

// The tree of the left panel's current page, for the context menu (none on the third page).
QTreeWidget* treeOfCurrentPage(const MainWindowControls& c) {
    switch (c.navigationTabs->currentIndex()) {
        case 0:
            return c.业务_树型框;
        case 1:
            return c.管理_树型框;
        default:
            return nullptr;
    }
}

void refreshCurrentTree(ShellSession& s) {
    const MainWindowControls& c = s.window->controls();
    switch (c.navigationTabs->currentIndex()) {
        case 0:
            buildBusinessTree(s.db, c.业务_树型框, s.user.account);
            break;
        case 1:
            buildManagementTree(s.db, c.管理_树型框, s.user.account, c.信息_标签, true);
            break;
        default:
            break;
    }
}

void popUpTreeMenu(ShellSession& s, QTreeWidget* tree, const QPoint& at) {
    s.window->menus().树右键菜单->popup(tree->viewport()->mapToGlobal(at));
}

}  // namespace

void connectNavigationEvents(ShellSession& s) {
    MainWindow* w = s.window;
    const MainWindowControls& c = w->controls();
    const MainWindowMenus& m = w->menus();

    QObject::connect(
        c.业务_树型框, &QTreeWidget::itemSelectionChanged, w,
        [&s, tree = c.业务_树型框] { businessSelectionChanged(s, tree->currentItem()); });
    QObject::connect(
        c.管理_树型框, &QTreeWidget::itemSelectionChanged, w,
        [&s, tree = c.管理_树型框] { managementSelectionChanged(s, tree->currentItem()); });
    QObject::connect(c.协作_树型框, &QTreeWidget::itemSelectionChanged, w,
                     [&s] { s.window->showWorkbenchPage(0); });

    QObject::connect(c.业务_树型框, &QTreeWidget::itemDoubleClicked, w,
                     [&s](QTreeWidgetItem* item) { launch(s, businessLeafRequest(item)); });
    QObject::connect(c.协作_树型框, &QTreeWidget::itemDoubleClicked, w,
                     [&s](QTreeWidgetItem* item) { launch(s, businessLeafRequest(item)); });
    QObject::connect(c.管理_树型框, &QTreeWidget::itemDoubleClicked, w,
                     [&s](QTreeWidgetItem* item) { launch(s, managementLeafRequest(s.db, item)); });

    for (QTreeWidget* tree : {c.业务_树型框, c.管理_树型框}) {
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(tree, &QWidget::customContextMenuRequested, w,
                         [&s, tree](const QPoint& at) { popUpTreeMenu(s, tree, at); });
    }
    QObject::connect(m.刷新, &QAction::triggered, w, [&s] { refreshCurrentTree(s); });
    QObject::connect(m.全部展开, &QAction::triggered, w, [c] {
        if (QTreeWidget* tree = treeOfCurrentPage(c)) tree->expandAll();
    });
    QObject::connect(m.全部收缩, &QAction::triggered, w, [c] {
        if (QTreeWidget* tree = treeOfCurrentPage(c)) tree->collapseAll();
    });

    QObject::connect(c.模块_超级框, &QListWidget::itemDoubleClicked, w,
                     [&s](QListWidgetItem* item) {
                         if (auto ref = moduleRowActivated(item))
                             launch(s, LaunchRequest{*ref, std::nullopt, std::nullopt});
                     });
    QObject::connect(c.报表_超级框, &QTreeWidget::itemDoubleClicked, w,
                     [&s](QTreeWidgetItem* item) { launch(s, reportRowActivated(s.db, item)); });
    QObject::connect(c.模块设置_超级按钮, &QToolButton::clicked, w, [&s] {
        openModuleSelectWindow(s.window, s.programDir, s.user.account);
        fillModuleList(s.window->controls().模块_超级框,
                       moduleFilePath(s.programDir, s.user.account));
    });
    QObject::connect(c.报表刷新_超级按钮, &QToolButton::clicked, w, [&s] {
        fillReportList(s.db, s.window->controls().报表_超级框, s.user.account);
    });
}

}  // namespace atrium
