/*
 * Tests the message helpers. `messageStyle` picks a title and a flag word from a message kind.
 * `showMessage` and `askConfirmation` write lines to the message log instead of showing boxes when
 * a log is set, and scripted confirmation answers stand in for the user. Further tests cover the
 * title bar text for an empty system title and the Chinese captions of standard buttons.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "dialogs/message_box.h"
#include "dialogs/translations.h"
#include "support/temp_dir.h"

using namespace atrium;

// Kinds 0, 1 and 2 get their own titles and flags, and kind 7 is treated like kind 0. Without a
// kind title, the given system title is used with the same flags as kind 0, whatever the kind.
TEST(Message, KindsDecideTitleAndIcon) {
    struct Case {
        int kind;
        bool kindTitle;
        MessageStyle style;
    } cases[] = {
        {0, true, {"提示", 0x40040}}, {1, true, {"警告", 0x40030}},  {2, true, {"错误", 0x40010}},
        {7, true, {"提示", 0x40040}}, {2, false, {"系统", 0x40040}}, {1, false, {"系统", 0x40040}},
    };
    for (const auto& c : cases) {
        MessageStyle s = messageStyle(c.kind, c.kindTitle, "系统");
        EXPECT_EQ(s.title, c.style.title) << c.kind;
        EXPECT_EQ(s.flags, c.style.flags) << c.kind;
    }
    // An empty system title is passed through as it is.
    EXPECT_EQ(messageStyle(2, false, "").title, "");
}

TEST(Message, EmptyTextShowsNothingAndBoxesAreRecordedForTests) {
    test::TempDir dir;
    setMessageLog((dir / "log").string());
    setSystemTitle("Atrium");
    // Empty text writes no line. The third call uses no kind title, so the error gets "Atrium" and
    // the same flags as kind 0.
    showMessage("", kError, true);
    showMessage("本程序已经运行！", kInformation, true);
    showMessage("x", kError, false);
    // Answers are used in order: ok gives 1 and cancel gives 0, after which the last answer keeps
    // repeating.
    setConfirmAnswers("ok,cancel");
    EXPECT_EQ(askConfirmation("退出？"), 1);
    EXPECT_EQ(askConfirmation("退出？"), 0);
    EXPECT_EQ(askConfirmation("退出？"), 0);  // the last answer repeats
    setConfirmAnswers("ok,cancel");           // new answers start again at their first
    EXPECT_EQ(askConfirmation("退出？"), 1);
    // Each of the four confirmations wrote its own line.
    EXPECT_EQ(test::readFile(dir / "log"),
              "0x40040\t提示\t本程序已经运行！\n0x40040\tAtrium\tx\n"
              "0x40021\tAtrium\t退出？\n0x40021\tAtrium\t退出？\n0x40021\tAtrium\t退出？\n"
              "0x40021\tAtrium\t退出？\n");
}

// An empty system title leaves the title bar empty instead of showing the program's name.
TEST(Message, AnEmptySystemTitleGivesAnEmptyLookingTitleBar) {
    // An empty title becomes a single space.
    EXPECT_EQ(titleBarText(""), " ");
    EXPECT_EQ(titleBarText("Atrium"), "Atrium");
    setSystemTitle("");
    QString seen;
    // Reads the title of whatever modal box is up and closes it, so `askConfirmation` returns.
    QTimer::singleShot(0, [&seen] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            seen = box->windowTitle();
            box->close();
        }
    });
    askConfirmation("退出？");
    EXPECT_EQ(seen, " ");
}

TEST(Message, StandardButtonsSpeakChinese) {
    // The translations are loaded into the running application before the box is built.
    ASSERT_TRUE(loadChineseTranslations(*qApp));
    QMessageBox box(QMessageBox::Question, "t", "x", QMessageBox::Ok | QMessageBox::Cancel);
    // Removing '&' drops the mnemonic marker, so only the caption text is compared.
    EXPECT_EQ(box.button(QMessageBox::Ok)->text().remove('&'), "确定");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), "取消");
}
