#pragma once
// Page switching of the main window: the left tab control with its three picture buttons and
// the centre tab control with the buttons that belong to its pages. The current pages are kept
// in systeminfo.ini, so the user finds the window as it was left.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QTabWidget;
class QWidget;

namespace atrium {

// The 54 tab captions of the centre tab control: "首页面", "主控台", "C" ... "Z", "A", "B",
// "AA" ... "ZZ".
std::vector<std::string> centrePageCaptions();

// The stored value of a page of the left tab control ("A", "B", "C" for 0, 1, 2; empty for any
// other page) and back (exact and case-sensitive; nothing for any other value).
std::string navigationTabValue(int page);
std::optional<int> navigationTabPage(std::string_view value);

// The left tab control `选择夹1` and its picture buttons, one per page.
struct NavigationTabControls {
    QTabWidget* tabs = nullptr;
    QAbstractButton* business = nullptr;     // `业务_超级按钮`, page 0
    QAbstractButton* management = nullptr;   // `管理_超级按钮`, page 1
    QAbstractButton* cooperation = nullptr;  // `协作_超级按钮`, page 2
};

// The centre tab control `选择夹2` and the buttons that depend on its page.
struct WorkbenchPageControls {
    QTabWidget* pages = nullptr;
    QWidget* previous = nullptr;  // `下_超级按钮`, shown on flow pages (2 and up)
    QWidget* next = nullptr;      // `右_超级按钮`, shown on flow pages
    QWidget* back = nullptr;      // `主_返回_超级按钮` "返回"
};

// After every change of the centre page: the two stepping buttons show on flow pages only, and
// the page is remembered in "conmain".
void syncWorkbenchPage(const WorkbenchPageControls& controls,
                       const std::filesystem::path& programDir);

// Shows `page` of the centre tab control (a page it does not have leaves the current one), shows
// "返回" exactly when the page shown is above the home page, then syncWorkbenchPage.
void showWorkbenchPage(const WorkbenchPageControls& controls, int page,
                       const std::filesystem::path& programDir);

// "我的工作台": the console page, with "返回".
void showWorkbenchOverview(const WorkbenchPageControls& controls,
                           const std::filesystem::path& programDir);

// "返回": the home page, without "返回" and the stepping buttons.
void returnToHomePage(const WorkbenchPageControls& controls,
                      const std::filesystem::path& programDir);

// At start-up: the page stored in "conmain" (default 0; a fraction is cut off).
void restoreWorkbenchPage(const WorkbenchPageControls& controls,
                          const std::filesystem::path& programDir);

// A click on the picture button of `page` (0, 1 or 2; any other page does nothing): shows the
// page, marks only its button selected and remembers the page in "num_x".
void selectNavigationTab(const NavigationTabControls& controls, int page,
                         const std::filesystem::path& programDir);

// At start-up: the page stored in "num_x" (default "A") with its button selected. A value other
// than "A", "B" or "C" leaves the panel as it is. Nothing is written back.
void restoreNavigationTab(const NavigationTabControls& controls,
                          const std::filesystem::path& programDir);

}  // namespace atrium
