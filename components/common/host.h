#pragma once
// What a component gets from the program that loaded it. The functions of the shell are looked
// up at run time, so a component also loads into a host without them (and then works on its
// own installation folder and without the shell's connection).
#include <sql.h>

#include <cstdint>
#include <filesystem>
#include <string>

class QWidget;

namespace atrium::component {

// The installation folder of the host (atrium_installation_directory of the SDK), else the
// folder of the running program.
std::filesystem::path hostInstallationDirectory();

// The shell's ODBC connection named by the connection handle text (GBK decimal text), or
// SQL_NULL_HDBC when the host has no such connection.
SQLHDBC hostConnection(const char* handleText);

// Hands the shell the person signed in (after the login, or after their password changed), so
// that its next connections sign in with it: atrium_sign_in_changed(account, password) of the
// host, which answers 1 when it takes them. False when the host has no such function or did not
// take them.
bool handSignIn(const std::string& account, const std::string& password);

// The widget of a window handle handed to an entry, nullptr for 0 or an unknown handle.
QWidget* windowFromHandle(intptr_t window);

// True when the host runs a widget application, so the component may show windows.
bool canShowWindows();

// Unattended runs: the component's own message boxes follow the environment variables
// ATRIUM_MESSAGE_LOG and ATRIUM_CONFIRM as the shell's do (the entry points leave no room to pass
// them). The one place a component reads them; each entry that may show a box calls it first.
void followUnattendedRun();

}  // namespace atrium::component
