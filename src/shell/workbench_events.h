#pragma once
// The workbench of the main window: loading it at start-up with its clicks routed to the
// workbench handlers, and the two stepping buttons of the flow pages.
namespace atrium {

struct ShellSession;

// Loads the console and the flow pages from the database (the start-up's workbench step) and
// connects the stepping buttons 下_超级按钮 and 右_超级按钮.
void loadSessionWorkbench(ShellSession& session);

}  // namespace atrium
