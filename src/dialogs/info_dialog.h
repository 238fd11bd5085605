#pragma once
// The failure dialog: a borderless blue-edged dialog titled "信息" with a message, a detail text
// shown on demand, and the choice between carrying on and ending the program.
#include <QDialog>
#include <array>
#include <string>

#include "dialogs/dialog_frame.h"
#include "dialogs/info_dialog_layout.h"

class QPlainTextEdit;
class QPushButton;

namespace atrium {

class InfoDialog : public QDialog {
    Q_OBJECT

  public:
    // Builds the dialog collapsed, with the message in `编辑框1`, the detail in `编辑框2` and the
    // focus and default-button mark on "确定(&O)".
    InfoDialog(const QString& message, const QString& detail, QWidget* parent = nullptr);

    // Fits the frame and its parts to the dialog's current size.
    void layoutInfoDialog();

    // "详细 >>": expands a collapsed dialog and collapses an expanded one.
    void toggleDetail();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    InfoDialogRects currentRects() const;
    void applyRects(const InfoDialogRects& rects);
    void moveAlongButtons(QPushButton* from, int step);

    DialogFrame frame_;
    QPlainTextEdit* detailBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    // Left and Right walk this cycle: "详细 >>", "确定(&O)", "退出程序(&C)".
    std::array<QPushButton*, 3> buttonCycle_{};
};

// Opens the dialog modally (collapsed) with a message and a detail text, UTF-8, and returns when
// it is closed: true when it was closed with "退出程序(&C)" (the caller then ends the program
// with exit code 0), false otherwise.
// When a message log is set (message_box.h) the dialog is not shown: one line
// "InfoDialog<TAB>信息<TAB>message<TAB>detail" is appended to that file instead, as message
// boxes do, so tests of the callers can read what the user would have seen. Without a
// QApplication (a command-line tool) both texts go to standard error instead.
bool showInfoDialog(const std::string& message, const std::string& detail,
                    QWidget* parent = nullptr);

// The dialog's result after "退出程序(&C)".
inline constexpr int kInfoDialogEndProgram = 2;

}  // namespace atrium
