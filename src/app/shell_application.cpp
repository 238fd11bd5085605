/*
 * Routes a ProgramEnd thrown inside any event handler into the program-end request, which then
 * makes the event loop exit.
 */
#include "app/shell_application.h"

#include "config/program_end.h"

namespace atrium {

ShellApplication::ShellApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Requesting the end wakes the loop: QCoreApplication::exit makes exec return with that code.
    setProgramEndWakeUp([](int exitCode) { QCoreApplication::exit(exitCode); });
}

bool ShellApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const ProgramEnd& end) {
        requestProgramEnd(end.exitCode);
        // The event counts as handled.
        return true;
    }
}

}  // namespace atrium
