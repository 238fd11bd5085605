#pragma once
// The creation of the main window: the start-up sequence that connects to the company
// database and fills the header, the trees, the lists and the status line.
namespace atrium {

struct ShellSession;

// Runs the start-up steps in their fixed order on session.window. Ends the program with its
// message when the database cannot be opened or a configuration record cannot be read.
void startMainWindow(ShellSession& session);

}  // namespace atrium
