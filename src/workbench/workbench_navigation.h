#pragma once
// What the user does with the workbench: a click on a workbench button opens its flow page, a
// click on a flow button starts its module, and the two stepping buttons of the flow pages go to
// the flow page of the previous or the next workbench (in the order of their pages).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class QAbstractButton;
class QTabWidget;
class QWidget;

namespace atrium {

class DbConnection;

// The centre tab control, its "返回" button, and what runs after every change of its page.
struct WorkbenchPages {
    QTabWidget* pages = nullptr;  // 选择夹2
    QWidget* back = nullptr;      // 主_返回_超级按钮
    std::function<void()> syncPage;
};

// The page of the workbench whose title and id the button's tag holds (流程子夹 of its
// system_button_work row, truncated; 0 without a row).
int workbenchPageOf(DbConnection& db, const QAbstractButton* button);

// A workbench button was clicked: its page becomes current, "返回" shows on any page above the
// home page, then the page is synchronised.
void onWorkbenchButtonClick(DbConnection& db, const QAbstractButton* source,
                            const WorkbenchPages& view);

// A flow button was clicked: the module system_button_modea names for its title and id is
// started from the installation in `programDir` with the main window's handle and the
// connection handle text.
void onFlowButtonClick(const std::filesystem::path& programDir, DbConnection& db,
                       const QAbstractButton* source, intptr_t owner,
                       const std::string& connectionHandleText);

// The page of the workbench before (forward false) or after the one on page `current`, in the
// order of 流程子夹; `current` when there is none or no workbench is on `current`.
int stepWorkbenchPage(DbConnection& db, int current, bool forward);

// 下_超级按钮: the previous workbench's page, never below page 1. 右_超级按钮: the next one's,
// within the tab control's pages. Both synchronise the page afterwards, moved or not.
void stepToPreviousWorkbench(DbConnection& db, const WorkbenchPages& view);
void stepToNextWorkbench(DbConnection& db, const WorkbenchPages& view);

}  // namespace atrium
