#pragma once
// The loading window: a small borderless white window with a picture, a line of text and a green
// progress bar, shown while the main window builds the working environment.
#include <QWidget>

class QProgressBar;

namespace atrium {

class LoadingWindow : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kWidth = 419;
    static constexpr int kHeight = 110;

    // A top-level window owned by `owner` (it stays above it and goes with it), centred on the
    // screen. The window deletes itself when it is closed, so whoever drives it holds it in a
    // QPointer and checks that pointer before each update: the user may close it at any time.
    explicit LoadingWindow(QWidget* owner = nullptr);

    // Maximum and position of the progress bar `进度条1`.
    void setProgressMaximum(int maximum);
    void setProgressPosition(int position);
    int progressPosition() const;

  private:
    QProgressBar* progress_ = nullptr;
};

}  // namespace atrium
