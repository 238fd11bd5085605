#include <gtest/gtest.h>

#include <QAction>

#include <sys/stat.h>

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
