/*
 * Drives InfoDialog through Qt's test tools, finding every child by its object name. A table fixes
 * each child's parent, geometry, text and accessible name. Further tests cover focus and the
 * default button, the detail button switching the height between 186 and 311, arrow keys cycling
 * through the buttons, and dragging by the title strip. They also cover the result codes of OK,
 * Escape, the close picture and the exit button. `showInfoDialog` wraps the dialog modally,
 * returns true only when exit was chosen, and writes a log line instead of showing when a message
 * log is set.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "dialogs/info_dialog.h"
#include "dialogs/message_box.h"
#include "support/temp_dir.h"

using namespace atrium;

namespace {

const QString kMessage = QStringLiteral("数据写入失败，请检查数据库连接。");
const QString kDetail = QStringLiteral("insert into [system_user_zt] ([账号]) values ('张三')");

// A missing child records a non-fatal failure and still returns nullptr, so callers that
// dereference the result assert on it first.
template <typename W = QWidget>
W* control(QWidget& dialog, const char* name) {
    auto* widget = dialog.findChild<W*>(QString::fromUtf8(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QPushButton* button(QWidget& dialog, const char* name) {
    return control<QPushButton>(dialog, name);
}

// Shows the dialog and waits until it is the active window, as it is for the user.
void open(InfoDialog& dialog) {
    dialog.show();
    // A failed ASSERT here returns only from this helper; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Runs `act` once the modal dialog is up and active, then returns what exec() returned. A dialog
// that the action leaves open is rejected, so a failing test cannot hang.
int execWith(QDialog& dialog, std::function<void()> act) {
    // A zero-delay single shot runs only once `exec()` has started its event loop. Giving the
    // dialog as context drops the call if the dialog is gone.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        if (QTest::qWaitForWindowActive(&dialog))
            act();
        else
            ADD_FAILURE() << "the dialog never became active";
        // Rejecting whatever is still open makes `exec()` return even when the action did not
        // close the dialog.
        if (dialog.isVisible()) dialog.reject();
    });
    return dialog.exec();
}

struct ControlCase {
    const char* name;
    const char* parent;
    QRect rect;
    const char* text;  // caption, or the contents of a text box; nullptr: shows no text
};

// Each rectangle is relative to the named parent, and a null parent is the dialog itself. The
// frame sits on the dialog, the title strip, close picture and panel sit on the frame, and the
// text boxes and buttons sit on the panel.
const ControlCase kControls[] = {
    {"界面外形父窗", nullptr, {2, 2, 419, 182}, nullptr},
    {"界面外形标题", "界面外形父窗", {1, 1, 402, 15}, "信息"},
    {"界面外形关闭", "界面外形父窗", {403, 1, 15, 15}, nullptr},
    {"界面外形背景", "界面外形父窗", {1, 16, 417, 165}, nullptr},
    {"编辑框1", "界面外形背景", {16, 17, 385, 98}, "数据写入失败，请检查数据库连接。"},
    {"按钮3", "界面外形背景", {16, 122, 88, 22}, "详细 >>"},
    {"按钮1", "界面外形背景", {222, 122, 88, 22}, "确定(&O)"},
    {"按钮2", "界面外形背景", {312, 122, 88, 22}, "退出程序(&C)"},
    // Collapsed, the detail box is laid out with no height under the panel's bottom edge.
    {"编辑框2",
     "界面外形背景",
     {17, 169, 384, 0},
     "insert into [system_user_zt] ([账号]) values ('张三')"},
};

// Tries a label, a plain text edit and a push button, in that order. Any other widget gives an
// empty string, which matches the table's nullptr texts.
QString textOf(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) return edit->toPlainText();
    if (auto* pushButton = qobject_cast<QPushButton*>(widget)) return pushButton->text();
    return {};
}

}  // namespace

TEST(InfoDialog, IsABorderlessBlueEdgedDialogCaptionedInfo) {
    InfoDialog dialog(kMessage, kDetail);
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("信息"));
    EXPECT_EQ(dialog.size(), QSize(423, 186));
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(42, 102, 201));
    EXPECT_TRUE(dialog.autoFillBackground());
}

TEST(InfoDialog, HasEveryControlWithItsParentRectangleAndText) {
    InfoDialog dialog(kMessage, kDetail);
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(c.name);
        QWidget* widget = control(dialog, c.name);
        ASSERT_NE(widget, nullptr);
        // A null parent name means the child must sit directly on the dialog.
        QWidget* parent = c.parent ? control(dialog, c.parent) : &dialog;
        EXPECT_EQ(widget->parentWidget(), parent);
        EXPECT_EQ(widget->geometry(), c.rect);
        EXPECT_EQ(textOf(widget), c.text ? QString::fromUtf8(c.text) : QString());
        // Controls without a caption of their own carry their name for screen readers.
        const bool captioned = qobject_cast<QLabel*>(widget) || qobject_cast<QPushButton*>(widget);
        EXPECT_EQ(widget->accessibleName(), captioned ? QString() : QString::fromUtf8(c.name));
    }
    for (const char* name : {"编辑框1", "编辑框2"}) {
        auto* box = control<QPlainTextEdit>(dialog, name);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isReadOnly()) << name;
    }
    // The close picture has no caption but must be a clickable button.
    EXPECT_NE(control<QAbstractButton>(dialog, "界面外形关闭"), nullptr);
}

TEST(InfoDialog, OpensWithFocusAndDefaultMarkOnOk) {
    InfoDialog dialog(kMessage, kDetail);
    open(dialog);
    QPushButton* ok = button(dialog, "按钮1");
    EXPECT_EQ(QApplication::focusWidget(), ok);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(button(dialog, "按钮3")->isDefault());
    EXPECT_FALSE(button(dialog, "按钮2")->isDefault());
    // When collapsed, the detail box is hidden as well as zero high.
    EXPECT_FALSE(control(dialog, "编辑框2")->isVisible());
}

TEST(InfoDialog, DetailButtonExpandsAndCollapsesAgain) {
    InfoDialog dialog(kMessage, kDetail);
    open(dialog);
    QPushButton* detail = button(dialog, "按钮3");
    QWidget* detailBox = control(dialog, "编辑框2");

    // The first click grows the dialog by 125 pixels (186 to 311). The panel grows from 165 to 290
    // and the detail box gets 104 of height. The caption is the same in both states.
    QTest::mouseClick(detail, Qt::LeftButton);
    EXPECT_EQ(dialog.size(), QSize(423, 311));
    EXPECT_EQ(control(dialog, "界面外形父窗")->geometry(), QRect(2, 2, 419, 307));
    EXPECT_EQ(control(dialog, "界面外形背景")->geometry(), QRect(1, 16, 417, 290));
    EXPECT_EQ(detailBox->geometry(), QRect(17, 169, 384, 104));
    EXPECT_TRUE(detailBox->isVisible());
    EXPECT_EQ(detail->text(), QStringLiteral("详细 >>"));

    QTest::mouseClick(detail, Qt::LeftButton);
    EXPECT_EQ(dialog.size(), QSize(423, 186));
    EXPECT_EQ(control(dialog, "界面外形背景")->geometry(), QRect(1, 16, 417, 165));
    EXPECT_EQ(detailBox->height(), 0);
    EXPECT_FALSE(detailBox->isVisible());
    EXPECT_EQ(detail->text(), QStringLiteral("详细 >>"));
}

TEST(InfoDialog, ArrowKeysMoveFocusAndDefaultMarkAroundTheButtons) {
    struct Case {
        const char* from;
        Qt::Key key;
        const char* to;
    };
    // Right moves 按钮2 → 按钮3 → 按钮1 → 按钮2 and Left goes the other way, wrapping at both ends, so
    // each pair tests one step.
    const Case cases[] = {
        {"按钮2", Qt::Key_Right, "按钮3"}, {"按钮3", Qt::Key_Left, "按钮2"},
        {"按钮3", Qt::Key_Right, "按钮1"}, {"按钮1", Qt::Key_Right, "按钮2"},
        {"按钮1", Qt::Key_Left, "按钮3"},  {"按钮2", Qt::Key_Left, "按钮1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + (c.key == Qt::Key_Right ? " right" : " left"));
        // A fresh dialog for each case keeps a default mark from the previous case from carrying
        // over.
        InfoDialog dialog(kMessage, kDetail);
        open(dialog);
        QPushButton* from = button(dialog, c.from);
        QPushButton* to = button(dialog, c.to);
        // Opening puts the default mark on 按钮1, so it is moved to `from` explicitly before the key
        // is sent.
        from->setDefault(true);
        from->setFocus();
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(QApplication::focusWidget(), to);
        EXPECT_TRUE(to->isDefault());
        EXPECT_FALSE(from->isDefault());
        EXPECT_EQ(dialog.size(), QSize(423, 186));  // moving presses nothing
    }
}

TEST(InfoDialog, OtherKeysAreLeftToTheButton) {
    InfoDialog dialog(kMessage, kDetail);
    open(dialog);
    QPushButton* detail = button(dialog, "按钮3");
    detail->setFocus();
    // Space reaches the detail button and presses it, so the dialog expands and the focus stays.
    QTest::keyClick(detail, Qt::Key_Space);
    EXPECT_EQ(dialog.size(), QSize(423, 311));
    EXPECT_EQ(QApplication::focusWidget(), detail);
}

TEST(InfoDialog, EnterRightAfterOpeningPressesOk) {
    InfoDialog dialog(kMessage, kDetail);
    const int result = execWith(dialog, [] {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), QStringLiteral("按钮1"));
        // Return on the focused OK button must accept the dialog.
        QTest::keyClick(focused, Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
}

// Escape closes the dialog and the opener goes on as after "确定(&O)"; only "退出程序(&C)" ends.
TEST(InfoDialog, EscapeClosesAndTheOpenerGoesOn) {
    InfoDialog dialog(kMessage, kDetail);
    const int result =
        execWith(dialog, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
    // Only the exit code is ruled out; no particular result is required.
    EXPECT_NE(result, kInfoDialogEndProgram);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(InfoDialog, ClosePictureClosesAsOkDoes) {
    InfoDialog dialog(kMessage, kDetail);
    QAbstractButton* close = control<QAbstractButton>(dialog, "界面外形关闭");
    ASSERT_NE(close, nullptr);
    // Taking no focus keeps the close picture from drawing the focus away from OK.
    EXPECT_EQ(close->focusPolicy(), Qt::NoFocus);
    const int result = execWith(dialog, [close] { QTest::mouseClick(close, Qt::LeftButton); });
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST(InfoDialog, OkClosesTheDialog) {
    InfoDialog dialog(kMessage, kDetail);
    const int result = execWith(dialog, [&dialog] { button(dialog, "按钮1")->click(); });
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST(InfoDialog, TitleStripDragsTheDialogWithEitherMouseButton) {
    for (Qt::MouseButton pressed : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(pressed == Qt::LeftButton ? "left" : "right");
        InfoDialog dialog(kMessage, kDetail);
        open(dialog);
        dialog.move(100, 100);
        QWidget* title = control(dialog, "界面外形标题");
        // A point inside the 402 by 15 title strip.
        const QPoint local(40, 7);
        const QPoint global = title->mapToGlobal(local);

        // The press records where the drag starts, for the left and the right button alike.
        QMouseEvent press(QEvent::MouseButtonPress, local, global, pressed, pressed,
                          Qt::NoModifier);
        QApplication::sendEvent(title, &press);
        // The offscreen platform cannot move windows itself: the dialog follows the mouse.
        QMouseEvent move(QEvent::MouseMove, local + QPoint(30, 20), global + QPoint(30, 20),
                         Qt::NoButton, pressed, Qt::NoModifier);
        QApplication::sendEvent(title, &move);
        // Moving by (30, 20) moves the dialog from (100, 100) to (130, 120).
        EXPECT_EQ(dialog.pos(), QPoint(130, 120));

        QMouseEvent release(QEvent::MouseButtonRelease, local, global + QPoint(30, 20), pressed,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(title, &release);
        // With no button held after the release, a further move must leave the dialog where it is.
        QMouseEvent after(QEvent::MouseMove, local, global + QPoint(80, 80), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(title, &after);
        EXPECT_EQ(dialog.pos(), QPoint(130, 120));  // released: the dialog stays
    }
}

TEST(InfoDialog, MiddleButtonOnTheTitleStripDoesNotDrag) {
    InfoDialog dialog(kMessage, kDetail);
    open(dialog);
    dialog.move(100, 100);
    QWidget* title = control(dialog, "界面外形标题");
    const QPoint global = title->mapToGlobal(QPoint(40, 7));
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(40, 7), global, Qt::MiddleButton,
                      Qt::MiddleButton, Qt::NoModifier);
    // The middle button starts no drag, so the later move leaves the dialog at (100, 100).
    QApplication::sendEvent(title, &press);
    QMouseEvent move(QEvent::MouseMove, QPoint(70, 27), global + QPoint(30, 20), Qt::NoButton,
                     Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(title, &move);
    EXPECT_EQ(dialog.pos(), QPoint(100, 100));
}

TEST(InfoDialog, ExitProgramClosesWithTheEndOfTheProgramAsResult) {
    InfoDialog dialog(kMessage, kDetail);
    // `show()` is used instead of `exec()`, so the click closes the dialog at once and `result()`
    // can be read afterwards.
    dialog.show();
    QTest::mouseClick(button(dialog, "按钮2"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), kInfoDialogEndProgram);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ShowInfoDialog, ShowsTheTextsModallyAndStartsCollapsedEveryTime) {
    int opened = 0;
    std::vector<QSize> sizesAtOpening;
    // Runs inside the modal loop of `showInfoDialog` and finds the dialog as the active modal
    // widget. It expands the dialog before pressing Return, so a dialog whose state carried over
    // would open 311 high the next time.
    auto inspect = [&] {
        auto* dialog = qobject_cast<InfoDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (!QTest::qWaitForWindowActive(dialog)) ADD_FAILURE() << "never active";
        ++opened;
        sizesAtOpening.push_back(dialog->size());
        EXPECT_EQ(control<QPlainTextEdit>(*dialog, "编辑框1")->toPlainText(), kMessage);
        EXPECT_EQ(control<QPlainTextEdit>(*dialog, "编辑框2")->toPlainText(), kDetail);
        button(*dialog, "按钮3")->click();  // expanded when it is closed
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (dialog->isVisible()) dialog->reject();
    };
    // The timer is posted before each call because each call runs its own modal loop.
    for (int i = 0; i < 2; ++i) {
        QTimer::singleShot(0, inspect);
        // Closing with Return (OK) makes `showInfoDialog` return false.
        EXPECT_FALSE(showInfoDialog(kMessage.toStdString(), kDetail.toStdString()));
    }
    EXPECT_EQ(opened, 2);
    // Both openings are 186 high, so every call starts collapsed.
    EXPECT_EQ(sizesAtOpening, (std::vector<QSize>{{423, 186}, {423, 186}}));
}

TEST(ShowInfoDialog, SaysWhenExitProgramWasChosen) {
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<InfoDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        button(*dialog, "按钮2")->click();
    });
    // Choosing 按钮2 (exit program) is the only path tested to return true.
    EXPECT_TRUE(showInfoDialog(kMessage.toStdString(), kDetail.toStdString()));
}

TEST(ShowInfoDialog, WritesToTheMessageLogInsteadOfShowingWhenAsked) {
    test::TempDir dir;
    const auto log = dir / "messages.log";
    // With a log set, the call writes a tab-separated line of kind, title, message and detail and
    // shows nothing. Clearing the log afterwards lets later tests show real dialogs.
    setMessageLog(log.string());
    showInfoDialog("写入失败", "update [t] set [a]='1'");
    setMessageLog({});
    EXPECT_EQ(test::readFile(log), "InfoDialog\t信息\t写入失败\tupdate [t] set [a]='1'\n");
}
