#pragma once
// The newcomer wizard: a few pages that introduce the main window, with "上一步", "下一步" and
// "完成".
#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace atrium {

struct WizardPage {
    const char* title;
    const char* text;
};

// The pages, in order.
const std::vector<WizardPage>& wizardPages();

class WizardDialog : public QDialog {
    Q_OBJECT
  public:
    explicit WizardDialog(QWidget* parent = nullptr);

    int currentPage() const { return current_; }
    void showPage(int index);

  private:
    QLabel* title_;
    QLabel* text_;
    QLabel* progress_;
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* finish_;
    int current_ = 0;
};

}  // namespace atrium
