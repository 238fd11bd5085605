/*
 * Finds the host's functions by name at run time and falls back when they are absent. It also
 * answers whether windows may be shown and passes the unattended-run environment to the message
 * boxes.
 */
#include "host.h"

#include <dlfcn.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>

#include "atrium_sdk.h"
#include "dialogs/message_box.h"
#include "platform/program_dir.h"

namespace atrium::component {
namespace {

// A function of the host program (or of a library it loaded for everyone), never one of this
// component's own copies.
template <typename Function>
Function* hostFunction(const char* name) {
    // RTLD_DEFAULT searches the global symbols in load order, so the host program's definition is
    // found before any copy in this library.
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace

std::filesystem::path hostInstallationDirectory() {
    if (auto* directory = hostFunction<decltype(atrium_installation_directory)>(
            "atrium_installation_directory")) {
        // A missing function, a null path or an empty path all fall back to the running program's
        // folder.
        if (const char* path = directory(); path != nullptr && *path != '\0') return path;
    }
    return programDirectory();
}

SQLHDBC hostConnection(const char* handleText) {
    auto* lookup = hostFunction<decltype(atrium_odbc_connection)>("atrium_odbc_connection");
    // Without the host function, or without a handle text, there is no connection.
    if (lookup == nullptr || handleText == nullptr) return SQL_NULL_HDBC;
    return static_cast<SQLHDBC>(lookup(handleText));
}

bool handSignIn(const std::string& account, const std::string& password) {
    using SignInChanged = int(const char* account, const char* password);
    auto* hand = hostFunction<SignInChanged>("atrium_sign_in_changed");
    // Only an answer of exactly 1 counts as taken.
    return hand != nullptr && hand(account.c_str(), password.c_str()) == 1;
}

QWidget* windowFromHandle(intptr_t window) {
    // Qt widgets exist only in a widget application, so a handle is not looked up otherwise.
    if (window == 0 || !canShowWindows()) return nullptr;
    return QWidget::find(static_cast<WId>(window));
}

bool canShowWindows() {
    // A QGuiApplication or QCoreApplication host gives false, because only QApplication can show
    // widgets.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void followUnattendedRun() {
    const char* log = std::getenv("ATRIUM_MESSAGE_LOG");
    const char* answers = std::getenv("ATRIUM_CONFIRM");
    // An unset variable is passed on as "", so each call also clears any log or answers set by an
    // earlier call.
    setMessageLog(log ? log : "");
    setConfirmAnswers(answers ? answers : "");
}

}  // namespace atrium::component
