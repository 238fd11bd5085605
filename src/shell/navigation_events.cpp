/*
 * Wires the signals of the left panel's three trees, the tree context menu and the home page's
 * module and report lists to the shell session. Selection changes switch the centre workbench
 * page; double-clicks build an optional launch request and start it only when one is present. Each
 * connection is bound to the window as its context, so it is dropped when the window is destroyed,
 * and the lambdas capture the session by reference, so the session must outlive every signal the
 * window can still emit.
 */
#include "shell/navigation_events.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "company/module_file.h"
#include "company/role.h"
#include "launch/launcher.h"
#include "launch/module_select_window.h"
#include "main_window/main_window.h"
#include "navigation/business_tree.h"
#include "navigation/management_tree.h"
#include "navigation/module_list.h"
#include "navigation/report_list.h"
#include "navigation/tree_events.h"
#include "shell/shell_session.h"

namespace atrium {
namespace {

// An empty optional is ignored, so the request builders can turn down an item without a check at
// each call site.
void launch(ShellSession& s, const std::optional<LaunchRequest>& request) {
    if (request)
        launchRequest(s.programDir, s.db, *request, s.windowHandle(), s.connectionHandleText());
}

// A null item, as currentItem() gives when nothing is selected, yields an empty string.
std::string textOf(const QTreeWidgetItem* item) {
    return item ? item->text(0).toStdString() : std::string();
}

// Business tree: a main module node shows the workbench page of its title.
void businessSelectionChanged(ShellSession& s, QTreeWidgetItem* item) {
    // Only top-level nodes switch pages; selecting a child, or clearing the selection, leaves the
    // current page as it is.
    if (!item || item->parent()) return;
    const int page = workbenchPageOf(s.db, textBeforeParenthesis(textOf(item)));
    s.window->showWorkbenchPage(page);
    // Page 0 hides the last page button and any other page shows it, so pageButtons() must not be
    // empty here.
    s.window->pageButtons().back()->setVisible(page > 0);
}

// Management tree: a 数据管理 module shows its workbench page, anything else the home page;
// a report type loads its reports the first time; the item opens.
void managementSelectionChanged(ShellSession& s, QTreeWidgetItem* item) {
    if (!item) return;
    // Any item that is not a leaf under 数据管理 returns the centre area to page 0.
    s.window->showWorkbenchPage(isLeafUnder(item, "数据管理") ? workbenchPageOf(s.db, textOf(item))
                                                              : 0);
    if (isLeafUnder(item, "报表管理"))
        loadReportsOfType(s.db, item, rolePolicyFor(s.db, s.user.account));
    // Expanding comes after the reports are loaded, so children added by loadReportsOfType are
    // shown at once.
    item->setExpanded(true);
}

// The tree of the left panel's current page, for the context menu (none on the third page).
QTreeWidget* treeOfCurrentPage(const NavigationPanel& panel) {
    // Page 0 is the business tree and page 1 the management tree; on any other page expand-all and
    // collapse-all do nothing.
    switch (panel.currentPage()) {
        case 0:
            return panel.businessTree();
        case 1:
            return panel.managementTree();
        default:
            return nullptr;
    }
}

// Rebuilds only the tree of the visible page; on the collaboration page refresh does nothing.
void refreshCurrentTree(ShellSession& s) {
    const NavigationPanel& panel = s.window->navigation();
    switch (panel.currentPage()) {
        case 0:
            buildBusinessTree(s.db, panel.businessTree(), s.user.account);
            break;
        case 1:
            buildManagementTree(s.programDir, s.db, panel.managementTree(), s.user.account,
                                panel.loadingNotice(), true);
            break;
        default:
            break;
    }
}

void popUpTreeMenu(ShellSession& s, QTreeWidget* tree, const QPoint& at) {
    // The context-menu position of a scroll area arrives in viewport coordinates, so it is mapped
    // to global from the viewport and not from the tree.
    s.window->menus().树右键菜单->popup(tree->viewport()->mapToGlobal(at));
}

}  // namespace

void connectNavigationEvents(ShellSession& s) {
    MainWindow* w = s.window;
    const MainWindow& c = *w;
    const MainWindowMenus& m = w->menus();

    // itemSelectionChanged carries no item, so each lambda captures its tree and reads
    // currentItem() when the signal fires.
    QObject::connect(c.navigation().businessTree(), &QTreeWidget::itemSelectionChanged, w,
                     [&s, tree = c.navigation().businessTree()] {
                         businessSelectionChanged(s, tree->currentItem());
                     });
    QObject::connect(c.navigation().managementTree(), &QTreeWidget::itemSelectionChanged, w,
                     [&s, tree = c.navigation().managementTree()] {
                         managementSelectionChanged(s, tree->currentItem());
                     });
    // Any selection in the collaboration tree goes back to page 0.
    QObject::connect(c.navigation().collaborationTree(), &QTreeWidget::itemSelectionChanged, w,
                     [&s] { s.window->showWorkbenchPage(0); });

    QObject::connect(c.navigation().businessTree(), &QTreeWidget::itemDoubleClicked, w,
                     [&s](QTreeWidgetItem* item) { launch(s, businessLeafRequest(item)); });
    // The collaboration tree shares the business tree's request builder; only the management
    // tree's builder needs the database.
    QObject::connect(c.navigation().collaborationTree(), &QTreeWidget::itemDoubleClicked, w,
                     [&s](QTreeWidgetItem* item) { launch(s, businessLeafRequest(item)); });
    QObject::connect(c.navigation().managementTree(), &QTreeWidget::itemDoubleClicked, w,
                     [&s](QTreeWidgetItem* item) { launch(s, managementLeafRequest(s.db, item)); });

    // Only these two trees get the shared context menu; its expand, collapse and refresh actions
    // act on the tree of the current page.
    for (QTreeWidget* tree : {c.navigation().businessTree(), c.navigation().managementTree()}) {
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(tree, &QWidget::customContextMenuRequested, w,
                         [&s, tree](const QPoint& at) { popUpTreeMenu(s, tree, at); });
    }
    QObject::connect(m.刷新, &QAction::triggered, w, [&s] { refreshCurrentTree(s); });
    QObject::connect(m.全部展开, &QAction::triggered, w, [panel = &c.navigation()] {
        if (QTreeWidget* tree = treeOfCurrentPage(*panel)) tree->expandAll();
    });
    QObject::connect(m.全部收缩, &QAction::triggered, w, [panel = &c.navigation()] {
        if (QTreeWidget* tree = treeOfCurrentPage(*panel)) tree->collapseAll();
    });

    QObject::connect(c.home().moduleList(), &QListWidget::itemDoubleClicked, w,
                     [&s](QListWidgetItem* item) {
                         // A module row carries only a module reference, so the request's other
                         // two fields are left empty.
                         if (auto ref = moduleRowActivated(item))
                             launch(s, LaunchRequest{*ref, std::nullopt, std::nullopt});
                     });
    QObject::connect(c.home().reportList(), &QTreeWidget::itemDoubleClicked, w,
                     [&s](QTreeWidgetItem* item) { launch(s, reportRowActivated(s.db, item)); });
    QObject::connect(c.home().moduleSettingsButton(), &QToolButton::clicked, w, [&s] {
        openModuleSelectWindow(s.window, s.programDir, s.user.account);
        // The list is refilled from the account's module file right after the selection window
        // call returns, so changes saved there show up in the list.
        fillModuleList(s.window->home().moduleList(), moduleFilePath(s.programDir, s.user.account));
    });
    QObject::connect(c.home().reportRefreshButton(), &QToolButton::clicked, w,
                     [&s] { fillReportList(s.db, s.window->home().reportList(), s.user.account); });
}

}  // namespace atrium
