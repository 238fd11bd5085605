/*
 * Switches the left panel's tabs and the centre pages and remembers both in the program's
 * preferences. Each centre page change ends in syncWorkbenchPage, which shows the step buttons
 * only past page 1 and stores the page index; the navigation tab is stored as A, B or C. The
 * restore functions read those values back and ignore anything they do not recognise. Every widget
 * pointer in the control sets may be null and is then skipped.
 */
#include "main_window/pages.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <array>

#include "config/preferences.h"
#include "text/number.h"

namespace atrium {
namespace {

std::array<QAbstractButton*, 3> buttonsOf(const NavigationTabControls& controls) {
    return {controls.business, controls.management, controls.cooperation};
}

void setVisible(QWidget* widget, bool visible) {
    if (widget) widget->setVisible(visible);
}

// The left panel on `page` with only its button selected.
void showNavigationPage(const NavigationTabControls& controls, int page) {
    if (controls.tabs) controls.tabs->setCurrentIndex(page);
    const auto buttons = buttonsOf(controls);
    // Callers only pass 0 to 2: selectNavigationTab checks the value first and
    // restoreNavigationTab takes the page from navigationTabPage.
    QAbstractButton* selected = buttons[static_cast<std::size_t>(page)];
    if (!selected) return;
    selected->setChecked(true);
    // If the button did not become checked the others keep their state; otherwise they are
    // unchecked here rather than by a button group.
    if (!selected->isChecked()) return;
    for (QAbstractButton* other : buttons) {
        if (other && other != selected) other->setChecked(false);
    }
}

}  // namespace

std::vector<std::string> centrePageCaptions() {
    std::vector<std::string> captions{"首页面", "主控台"};
    // Gives 54 captions: the two named pages, C to Z, then A and B, then AA to ZZ.
    for (char c = 'C'; c <= 'Z'; ++c) captions.emplace_back(1, c);
    captions.emplace_back("A");
    captions.emplace_back("B");
    for (char c = 'A'; c <= 'Z'; ++c) captions.emplace_back(2, c);
    return captions;
}

std::string navigationTabValue(int page) {
    switch (page) {
        case 0:
            return "A";
        case 1:
            return "B";
        case 2:
            return "C";
        default:
            return {};
    }
}

std::optional<int> navigationTabPage(std::string_view value) {
    if (value == "A") return 0;
    if (value == "B") return 1;
    if (value == "C") return 2;
    return std::nullopt;
}

void syncWorkbenchPage(const WorkbenchPageControls& controls,
                       const std::filesystem::path& programDir) {
    setVisible(controls.previous, false);
    setVisible(controls.next, false);
    const int page = controls.pages ? controls.pages->currentIndex() : 0;
    if (page > 1) {
        setVisible(controls.previous, true);
        setVisible(controls.next, true);
    }
    writePreference(programDir, kStartPageKey, std::to_string(page));
}

void showWorkbenchPage(const WorkbenchPageControls& controls, int page,
                       const std::filesystem::path& programDir) {
    // An index out of range leaves the current page, which the sync below still stores.
    if (controls.pages && page >= 0 && page < controls.pages->count()) {
        controls.pages->setCurrentIndex(page);
    }
    const int shown = controls.pages ? controls.pages->currentIndex() : 0;
    setVisible(controls.back, shown > 0);
    syncWorkbenchPage(controls, programDir);
}

void showWorkbenchOverview(const WorkbenchPageControls& controls,
                           const std::filesystem::path& programDir) {
    if (controls.pages) controls.pages->setCurrentIndex(1);
    setVisible(controls.back, true);
    syncWorkbenchPage(controls, programDir);
}

void returnToHomePage(const WorkbenchPageControls& controls,
                      const std::filesystem::path& programDir) {
    setVisible(controls.previous, false);
    setVisible(controls.next, false);
    setVisible(controls.back, false);
    if (controls.pages) controls.pages->setCurrentIndex(0);
    syncWorkbenchPage(controls, programDir);
}

void restoreWorkbenchPage(const WorkbenchPageControls& controls,
                          const std::filesystem::path& programDir) {
    const long long stored = readWholeNumber(readPreference(programDir, kStartPageKey));
    // A stored value below 0 or above 0xFFFF becomes -1, which the range check in
    // showWorkbenchPage ignores.
    const int page = stored < 0 || stored > 0xFFFF ? -1 : static_cast<int>(stored);
    showWorkbenchPage(controls, page, programDir);
}

void selectNavigationTab(const NavigationTabControls& controls, int page,
                         const std::filesystem::path& programDir) {
    const std::string value = navigationTabValue(page);
    // Any page but 0, 1 or 2 changes nothing and stores nothing.
    if (value.empty()) return;
    showNavigationPage(controls, page);
    writePreference(programDir, kNavigationTabKey, value);
}

void restoreNavigationTab(const NavigationTabControls& controls,
                          const std::filesystem::path& programDir) {
    const std::optional<int> page =
        navigationTabPage(readPreference(programDir, kNavigationTabKey));
    if (page) showNavigationPage(controls, *page);
}

}  // namespace atrium
