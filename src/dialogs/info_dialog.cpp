/*
 * Builds and runs the failure dialog. The constructor puts the shared frame, two read-only text
 * boxes and three buttons on the panel, fixes the collapsed size and lays everything out.
 * toggleDetail switches between the two fixed heights, and each resize relays the parts out
 * through the widget-free layoutInfoDialog. Left and Right on a button move the focus and the
 * default mark around a three-button cycle. showInfoDialog logs the texts, prints them to standard
 * error, or runs the dialog modally and reports whether the program should end.
 */
#include "dialogs/info_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "dialogs/message_box.h"
#include "dialogs/named_control.h"
#include "dialogs/qt_rect.h"

namespace atrium {
namespace {

QPlainTextEdit* textBox(QWidget* parent, const char* name, const QString& text) {
    // Wrapped at the box width, a long text scrolls only vertically.
    auto* box = namedControl(new QPlainTextEdit(text, parent), name, true);
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& r) {
    auto* b = namedControl(new QPushButton(caption, parent), name, false);
    b->setGeometry(r);
    return b;
}

bool logInsteadOfShowing(const std::string& message, const std::string& detail) {
    const std::string& log = messageLog();
    // An empty log path means no log is set, so the dialog is shown.
    if (log.empty()) return false;
    // A log file that cannot be opened loses the line, yet the dialog still is not shown.
    if (FILE* f = std::fopen(log.c_str(), "a")) {
        std::fprintf(f, "InfoDialog\t信息\t%s\t%s\n", message.c_str(), detail.c_str());
        std::fclose(f);
    }
    return true;
}

}  // namespace

InfoDialog::InfoDialog(const QString& message, const QString& detail, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    const InfoDialogRects design = infoDialogDesignRects();
    frame_ = buildDialogFrame(*this, QStringLiteral("信息"), design);
    // Closing by the picture gives the same result as "确定(&O)": carrying on.
    connect(frame_.closePicture, &QAbstractButton::clicked, this, &QDialog::accept);
    QWidget* panel = frame_.panel;

    // The message box is not part of the layout: its place is fixed.
    textBox(panel, "编辑框1", message)->setGeometry(16, 17, 385, 98);

    QPushButton* detailButton =
        button(panel, "按钮3", QStringLiteral("详细 >>"), QRect(16, 122, 88, 22));
    okButton_ = button(panel, "按钮1", QStringLiteral("确定(&O)"), QRect(222, 122, 88, 22));
    QPushButton* exitButton =
        button(panel, "按钮2", QStringLiteral("退出程序(&C)"), QRect(312, 122, 88, 22));
    buttonCycle_ = {detailButton, okButton_, exitButton};
    // The dialog sees the buttons' key presses before they do, so it can take Left and Right.
    for (QPushButton* b : buttonCycle_) b->installEventFilter(this);
    okButton_->setDefault(true);

    connect(detailButton, &QPushButton::clicked, this, &InfoDialog::toggleDetail);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    // Asks for the end of the program: the caller ends it at once, asking nothing more.
    connect(exitButton, &QPushButton::clicked, this, [this] { done(kInfoDialogEndProgram); });

    detailBox_ = textBox(panel, "编辑框2", detail);
    // Its top of 169 lies below the collapsed panel's height of 165, so collapsed it is out of the
    // panel.
    detailBox_->setGeometry(toQRect(design.detailBox));

    setFixedSize(kInfoDialogWidth, kInfoDialogCollapsedHeight);
    // A hidden widget gets its resize event only when shown, so the layout is run here at once.
    layoutInfoDialog();
    okButton_->setFocus();
}

InfoDialogRects InfoDialog::currentRects() const {
    return {dialogFrameRects(frame_), fromQRect(detailBox_->geometry())};
}

void InfoDialog::applyRects(const InfoDialogRects& rects) {
    placeDialogFrame(frame_, rects);
    detailBox_->setGeometry(toQRect(rects.detailBox));
    // With no height left the detail box is out of sight; hidden, it cannot take the focus either.
    detailBox_->setVisible(rects.detailBox.height > 0);
}

void InfoDialog::layoutInfoDialog() {
    // The qualified name calls the free layout function, not this member.
    applyRects(atrium::layoutInfoDialog(width(), height(), currentRects()));
}

void InfoDialog::toggleDetail() {
    // Any height but 311 becomes 311, and 311 becomes 186. At 311 the frame is 307 high, the panel
    // 290, and the detail box 290 - 169 - 17 = 104.
    const int height = this->height() == kInfoDialogExpandedHeight ? kInfoDialogCollapsedHeight
                                                                   : kInfoDialogExpandedHeight;
    setFixedSize(kInfoDialogWidth, height);
    layoutInfoDialog();
}

void InfoDialog::moveAlongButtons(QPushButton* from, int step) {
    const int count = static_cast<int>(buttonCycle_.size());
    int index = 0;
    while (buttonCycle_[index] != from) ++index;
    // Adding count keeps the index non-negative: at index 0, step -1 gives (0 - 1 + 3) % 3 = 2,
    // the exit button.
    QPushButton* to = buttonCycle_[(index + step + count) % count];
    // The default mark follows the focus, so Enter presses the button the arrows reached.
    from->setDefault(false);
    to->setDefault(true);
    to->setFocus(Qt::OtherFocusReason);
}

bool InfoDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            // Only the three buttons have this filter, so `watched` is one of them; returning true
            // keeps the key from the button.
            moveAlongButtons(static_cast<QPushButton*>(watched), key == Qt::Key_Right ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void InfoDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutInfoDialog();
}

void InfoDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The focus is set again on each show, so "确定(&O)" holds it when the modal window becomes
    // active.
    okButton_->setFocus(Qt::ActiveWindowFocusReason);
}

bool showInfoDialog(const std::string& message, const std::string& detail, QWidget* parent) {
    // The log check comes first, so tests log even without a widget application.
    if (logInsteadOfShowing(message, detail)) return false;
    // Without a widget application (a command-line tool) there is no window to show: the
    // report goes to standard error and the caller carries on, as after "确定(&O)".
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "信息: %s\n%s\n", message.c_str(), detail.c_str());
        return false;
    }
    InfoDialog dialog(QString::fromStdString(message), QString::fromStdString(detail), parent);
    // Every other result counts as carrying on, whether accepted or rejected with Escape.
    return dialog.exec() == kInfoDialogEndProgram;
}

}  // namespace atrium
