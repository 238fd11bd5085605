#pragma once
// What the search palette offers: everything the main window lets the user open, read from the
// window's own controls (no statement): the modules of the business, management and
// cooperation trees, the rows of "我的模块" and "我的报表", and the flow buttons that are shown
// and enabled. Each entry opens through the handler of the control it comes from, exactly as a
// double-click on the tree item or list row, or a click on the flow button.
#include <vector>

#include "search/palette_entry.h"

namespace atrium {

class MainWindow;

std::vector<PaletteEntry> gatherPaletteEntries(const MainWindow& window);

}  // namespace atrium
