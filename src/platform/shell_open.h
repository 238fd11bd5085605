#pragma once
// Opening a file or web address with its default handler (Windows: ShellExecute "open"), and
// starting a program without waiting for it (Windows: WinExec / CreateProcess).
#include <string>
#include <vector>

namespace atrium {

// Starts `program` (a path, or a name looked up in PATH) with the arguments, detached: the call
// does not wait for it and leaves no child behind. No shell is involved; every argument reaches
// the program as it is. False when the program cannot be found or the process not be started.
bool startDetachedProcess(const std::string& program, const std::vector<std::string>& args);

// Hands a file path or URL to the desktop's opener (xdg-open) and returns at once; whether
// anything opens is not reported.
void shellOpen(const std::string& target);

// Another opener program for shellOpen; empty for xdg-open (the program passes ATRIUM_SHELL_OPEN:
// tests use an opener that records what it was given).
void setShellOpener(std::string program);

}  // namespace atrium
