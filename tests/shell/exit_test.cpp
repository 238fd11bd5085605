#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>

#include "company/row_ops.h"
#include "config/failure.h"
#include "config/program_end.h"
#include "config/refused_link.h"
#include "dialogs/message_box.h"
#include "shell/menu_commands.h"
#include "shell/startup.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"

using namespace atrium;
using atrium::test::ShellFixture;

namespace {

void markOnline(ShellFixture& f) {
    f.demo.sql("delete from system_user_zt");
    f.demo.sql(
        "insert into system_user_zt ([帐号],[是否在线],[备注]) values "
        "('manager','Y',''),('lina','Y','')");
}

std::string onlineFlags(ShellFixture& f) {
    return f.demo.sql("select [帐号],[是否在线] from system_user_zt order by [帐号]");
}

// A shell whose chat component records its calls, with its failure dialog really shown: the
// user ends the program from every failure dialog, and any other box is refused.
struct FailingShell : ShellFixture {
    std::filesystem::path chatCalls = demo / "chat-calls.txt";
    std::vector<std::string> boxes;  // the object names of the modal boxes, in order
    QTimer answer;

    FailingShell() {
        std::filesystem::remove(demo / "kavelchat.so");
        std::filesystem::copy_file(PRODUCT_FIXTURE, demo / "kavelchat.so");
        setenv("COMPONENT_RECORD_FILE", chatCalls.c_str(), 1);
        writePreference(demo.dir(), kNoBackupQuestionKey, "");  // the menu's exit would ask
        startMainWindow(session);
        connectMenuCommands(session);
        markOnline(*this);
        QObject::connect(&answer, &QTimer::timeout, [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !box->isVisible()) return;
            boxes.push_back(box->objectName().isEmpty() ? box->metaObject()->className()
                                                        : box->objectName().toStdString());
            if (auto* exit = box->findChild<QPushButton*>("按钮2"))
                exit->click();
            else
                box->close();
        });
        answer.start(10);
    }
    ~FailingShell() { unsetenv("COMPONENT_RECORD_FILE"); }

    // A write that fails; the user ends the program from the failure dialog.
    int failWrite() {
        try {
            updateRows(session.db, "no_such_table", "[a]='1'", "[a]='2'");
        } catch (const ProgramEnd& end) {
            return end.exitCode;
        }
        return -1;
    }
};

}  // namespace

TEST(ShellExit, DecliningKeepsEverything) {
    ShellFixture f;
    startMainWindow(f.session);
    markOnline(f);
    const auto log = f.demo / "exit.log";
    setMessageLog(log.string());
    setConfirmAnswers("cancel");
    writePreference(f.demo.dir(), kNoBackupQuestionKey, "");
    EXPECT_EQ(shellExit(f.session), 0);
    // Both questions were asked, with the system title.
    EXPECT_EQ(test::readFile(log),
              "0x40021\tAtrium 企业管理平台\t您是否现在备份数据库？\n"
              "0x40021\tAtrium 企业管理平台\t您要退出系统吗？\n");
    EXPECT_EQ(onlineFlags(f), "lina\tY\nmanager\tY\n");
}

TEST(ShellExit, ConfirmedExitMarksOnlyTheUserOffline) {
    ShellFixture f;
    startMainWindow(f.session);
    markOnline(f);
    writePreference(f.demo.dir(), kNoBackupQuestionKey, "Y");  // only the exit question
    const auto log = f.demo / "exit.log";
    setMessageLog(log.string());
    setConfirmAnswers("ok");
    EXPECT_EQ(requestedProgramEnd(), std::nullopt);
    EXPECT_EQ(shellExit(f.session), 1);
    EXPECT_EQ(requestedProgramEnd(), 0);  // the program ends with 0 once back in its loop
    EXPECT_EQ(test::readFile(log), "0x40021\tAtrium 企业管理平台\t您要退出系统吗？\n");
    EXPECT_EQ(onlineFlags(f), "lina\tY\nmanager\tN\n");
}

TEST(MenuCommands, MissingHelpFilesAreReported) {
    ShellFixture f;
    startMainWindow(f.session);
    connectMenuCommands(f.session);
    std::filesystem::remove(f.demo / "help/helpme.htm");
    const auto log = f.demo / "help.log";
    setMessageLog(log.string());
    f.window->menus().系统帮助->trigger();
    f.window->menus().系统客户端配置帮助->trigger();
    EXPECT_EQ(test::readFile(log),
              "0x40010\t错误\t未找到帮助文件！\n0x40010\t错误\t没有找到系统客户端帮助文档！\n");
}

// Another member put a link to a file of their choice in place of the help page: the message
// names the link.
TEST(MenuCommands, AHelpPageLinkedInASharedFolderIsNamedNotOpened) {
    ShellFixture f;
    startMainWindow(f.session);
    connectMenuCommands(f.session);
    test::TempDir elsewhere;
    test::writeFile(elsewhere / "page.htm", "<p>other</p>");
    const auto link = f.demo / "help/helpme.htm";
    std::filesystem::remove(link);
    std::filesystem::create_symlink(elsewhere / "page.htm", link);
    ASSERT_EQ(::chmod((f.demo / "help").c_str(), 02770), 0);
    const auto log = f.demo / "help.log";
    setMessageLog(log.string());
    f.window->menus().系统帮助->trigger();
    EXPECT_EQ(test::readFile(log), "0x40010\t错误\t" + refusedLinkText(link) + "\n");
}

// Log-off that cannot start the program again says so, and this process still ends.
TEST(MenuCommands, LogOffReportsAProgramThatCannotStart) {
    test::TempDir dir;
    const auto notAProgram = dir / "atrium";
    test::writeFile(notAProgram, "not a program");
    const auto log = dir / "logoff.log";
    setMessageLog(log.string());
    setConfirmAnswers("cancel,ok,ok");
    logOff(notAProgram.string());  // declined: nothing happens
    EXPECT_EQ(requestedProgramEnd(), std::nullopt);
    logOff(notAProgram.string());
    logOff("");
    EXPECT_EQ(requestedProgramEnd(), 0);
    const std::string question = "0x40021\t\t确定要注销吗？\n";
    EXPECT_EQ(test::readFile(log), question + question +
                                       "0x40010\t错误\t无法重新启动程序，请手动启动：" +
                                       notAProgram.string() + "\n" + question +
                                       "0x40010\t错误\t无法重新启动程序，请手动启动：\n");
}

// "退出程序(&C)" of the failure dialog leaves the session as the menu's exit does, without its
// questions: the account marked offline, the chat component ended, the window hidden; then the
// program ends with 0. The window's end tells the chat component once more.
TEST(FailureExit, LeavesTheSessionWithoutAskingAndEnds) {
    FailingShell f;
    EXPECT_EQ(f.failWrite(), 0);
    EXPECT_EQ(f.boxes, std::vector<std::string>{"atrium::InfoDialog"});
    EXPECT_EQ(onlineFlags(f), "lina\tY\nmanager\tN\n");
    EXPECT_EQ(test::readFile(f.chatCalls), "end\n");
    EXPECT_FALSE(f.window->isVisible());

    f.window.reset();
    EXPECT_EQ(test::readFile(f.chatCalls), "end\nend\n");
}

// When the database fails the exit steps' own write too, that failure is only logged: the dialog
// is not shown again, and the chat component is ended all the same.
TEST(FailureExit, AFailingExitStepIsOnlyLogged) {
    FailingShell f;
    f.demo.sql("alter table system_user_zt rename to system_user_zt_gone");
    EXPECT_EQ(f.failWrite(), 0);
    EXPECT_EQ(f.boxes, std::vector<std::string>{"atrium::InfoDialog"});
    EXPECT_EQ(test::readFile(f.chatCalls), "end\n");
}

// A failure before the start-up's online check has passed leaves the online records alone (the
// account may be online on another workstation).
TEST(FailureExit, BeforeTheOnlineCheckTheOnlineRecordsStay) {
    FailingShell f;
    f.session.onlineRecorded = false;
    EXPECT_EQ(f.failWrite(), 0);
    EXPECT_EQ(onlineFlags(f), "lina\tY\nmanager\tY\n");
    EXPECT_EQ(test::readFile(f.chatCalls), "end\n");
}
