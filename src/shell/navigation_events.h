#pragma once
// The events of the left panel's trees, the tree context menu and the home page's module and
// report lists: switching workbench pages, loading reports, starting modules.
namespace atrium {

struct ShellSession;

void connectNavigationEvents(ShellSession& session);

}  // namespace atrium
