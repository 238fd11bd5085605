#pragma once
// The main window, built while the login dialog waits for the user: once the first window of
// the program (the dialog) has been painted, the window is built in the dialog's event loop,
// hidden, so pressing Enter no longer waits for it. A login without a dialog leaves the building
// to take().
#include <QObject>
#include <filesystem>
#include <memory>

#include "main_window/main_window.h"

namespace atrium {

class WindowAhead : public QObject {
  public:
    explicit WindowAhead(std::filesystem::path programDir);
    ~WindowAhead() override;
    WindowAhead(const WindowAhead&) = delete;
    WindowAhead& operator=(const WindowAhead&) = delete;

    // The window built ahead, or built now; nothing more is built after this.
    std::unique_ptr<MainWindow> take();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::filesystem::path programDir_;
    std::unique_ptr<MainWindow> window_;
    bool taken_ = false;
};

}  // namespace atrium
