#pragma once
// The search palette of the main window: "查找模块(&F)" in the 系统 menu, Ctrl+F and Ctrl+K.
// It opens over the top of the centre tab control. Its entries are gathered from the window's
// controls the first time it opens, and again after the trees or lists change; the pinyin rules
// start loading on a thread of their own as soon as this is connected.
namespace atrium {

struct ShellSession;
class SearchPalette;
class MainWindow;

// Connect once the window is filled (after start-up), so the loading costs the start nothing.
void connectSearchPalette(ShellSession& session);

// The palette of the window, once it has been opened; nullptr before.
SearchPalette* searchPaletteOf(const MainWindow* window);

}  // namespace atrium
