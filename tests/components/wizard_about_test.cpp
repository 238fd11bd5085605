// The newcomer wizard, the about box and the chat end.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "about_dialog.h"
#include "installation.h"
#include "launch/product_call.h"
#include "wizard_dialog.h"

using namespace atrium;
using atrium::test::Installation;
using atrium::test::MessageLog;

namespace {

// Finds a button by object name; Qt's findChild yields nullptr when no child matches.
QPushButton* button(QWidget& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(QString::fromUtf8(name));
}

}  // namespace

// The wizard opens on page 0 with Back disabled, and each Next click advances by exactly one page.
TEST(Wizard, StepsThroughItsPagesForwardAndBack) {
    WizardDialog wizard;
    const int pages = int(wizardPages().size());
    ASSERT_GE(pages, 3);
    auto* title = wizard.findChild<QLabel*>("向导标题");
    EXPECT_EQ(title->text(), QString::fromUtf8("欢迎使用"));
    EXPECT_FALSE(button(wizard, "上一步")->isEnabled());
    for (int page = 1; page < pages; ++page) {
        button(wizard, "下一步")->click();
        EXPECT_EQ(wizard.currentPage(), page);
        EXPECT_EQ(title->text(), QString::fromUtf8(wizardPages()[page].title));
    }
    // On the last page Next is disabled, so Finish becomes the default button. The counter then
    // reads pages out of pages.
    EXPECT_FALSE(button(wizard, "下一步")->isEnabled());
    EXPECT_TRUE(button(wizard, "完成")->isDefault());
    EXPECT_EQ(wizard.findChild<QLabel*>("向导页码")->text(), QString("%1 / %1").arg(pages));
    button(wizard, "上一步")->click();
    EXPECT_EQ(wizard.currentPage(), pages - 2);
    // Stepping back off the last page makes Next the default again.
    EXPECT_TRUE(button(wizard, "下一步")->isDefault());
    // An out-of-range page is clamped to the last page instead of being ignored.
    wizard.showPage(99);
    EXPECT_EQ(wizard.currentPage(), pages - 1);
}

TEST(WizardComponent, ShowsTheWizardModalOverTheMainWindow) {
    Installation installation;
    installation.linkComponent("kvsysma.so");
    QWidget mainWindow;
    mainWindow.show();
    QWidget* parent = nullptr;
    // The callback runs once the modal dialog appears. Clicking Finish there closes it, which lets
    // the library call return.
    test::WhenModalShown finishing([&](QWidget* dialog) {
        parent = dialog->parentWidget();
        button(*dialog, "完成")->click();
    });
    // The main window's native id goes in as the window handle. The assertion below shows the
    // component turns it back into the Qt parent.
    EXPECT_EQ(callProductLibrary(installation.dir(), kWizardLibrary, kWizardExport,
                                 intptr_t(mainWindow.winId()), "1"),
              ProductCallResult::Called);
    EXPECT_TRUE(finishing.acted());
    EXPECT_EQ(parent, &mainWindow);
}

// With names given, the text opens "title - branch", a blank line and the version. With both names
// empty it falls back to the platform's default name.
TEST(About, NamesTheInstallationsSystem) {
    const std::string text = aboutText("Atrium 测试系统", "总部");
    EXPECT_EQ(text.rfind("Atrium 测试系统 - 总部\n\n版本 ", 0), 0u) << text;
    EXPECT_EQ(aboutText("", "").rfind("Atrium 企业管理平台\n", 0), 0u);
}

// The installation's own system title and branch head the text shown in the about box.
TEST(AboutComponent, ShowsTheSystemTitleOfTheInstallation) {
    Installation installation;
    installation.linkComponent("kavelrsa.so");
    QString shown;
    test::WhenModalShown reading([&](QWidget* dialog) {
        shown = dialog->findChild<QLabel*>("关于内容")->text();
        button(*dialog, "确定")->click();
    });
    EXPECT_EQ(callProductLibrary(installation.dir(), kAboutLibrary, kAboutExport, 0, "1"),
              ProductCallResult::Called);
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8("Atrium 测试系统 - 总部")))
        << shown.toStdString();
}

// Ending the chat twice must leave the installation tree byte-for-byte unchanged, with no message
// and no modal left open.
TEST(ChatComponent, EndingTheChatDoesNothingVisible) {
    Installation installation;
    installation.linkComponent("kavelchat.so");
    MessageLog messages;
    // Sorted paths make two directory walks comparable, because iteration order is unspecified.
    auto files = [&] {
        std::vector<std::filesystem::path> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(installation.dir()))
            names.push_back(entry.path());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto before = files();
    callEndChat(installation.dir());
    callEndChat(installation.dir());
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(messages.lines().empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
