#pragma once
// The shell's application object: the one place where the program's end is honoured.
#include <QApplication>

namespace atrium {

class ShellApplication : public QApplication {
  public:
    // Installs the wake-up that makes the event loops return when the end is asked for.
    ShellApplication(int& argc, char** argv);

    // Delivers the event; a ProgramEnd thrown by its handler becomes a request to end the
    // program, so no exception crosses the event loop.
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace atrium
