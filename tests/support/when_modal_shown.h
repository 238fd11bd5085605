#pragma once
// Acts on the next modal dialog as soon as it is shown (checked every few milliseconds while an
// event loop runs, the dialog's own included); stops looking when the object goes away.
#include <QTimer>
#include <functional>

class QWidget;

namespace atrium::test {

class WhenModalShown {
  public:
    explicit WhenModalShown(std::function<void(QWidget*)> act);
    ~WhenModalShown();
    bool acted() const { return acted_; }

  private:
    QTimer timer_;
    bool acted_ = false;
};

}  // namespace atrium::test
