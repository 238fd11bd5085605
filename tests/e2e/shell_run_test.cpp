// The shell program from its start to its window, and every way it refuses to start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "config/preferences.h"
#include "platform/single_instance.h"
#include "support/demo_installation.h"
#include "support/silent_server.h"

using namespace atrium;
using atrium::test::DemoInstallation;
using atrium::test::ProcessResult;

namespace {
std::string messages(const DemoInstallation& demo) {
    return test::readFile(demo.messagesLog());
}
}  // namespace

TEST(ShellRun, StartsLoggedInAndShowsItsWindow) {
    DemoInstallation demo;
    ProcessResult r = demo.runShell("manager");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(demo.screenshot())) << r.err;
    // The first start runs the newcomer wizard and remembers that it did.
    EXPECT_EQ(readPreference(demo.dir(), kNoWizardKey), "Y");
    EXPECT_EQ(readPreference(demo.dir(), kStartPageKey), "0");
    EXPECT_EQ(messages(demo), "");
    // The connection string that opened is stored.
    EXPECT_NE(demo.sql("select 1"), "");
}

// The moments the shell marks itself, in order, on the clock all processes share; the
// screenshot is taken at the last one.
TEST(ShellRun, MarksTheMomentsOfItsStartUp) {
    DemoInstallation demo;
    const std::filesystem::path marks = demo / "marks.txt";
    ProcessResult r =
        demo.runShell("manager", test::kDemoPassword, {{"ATRIUM_READY_MARK", marks.string()}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(demo.screenshot())) << r.err;
    std::istringstream lines(test::readFile(marks));
    std::vector<std::string> names;
    long long previous = 0, moment = 0;
    for (std::string name; lines >> name >> moment; previous = moment) {
        names.push_back(name);
        EXPECT_GE(moment, previous) << name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"login-start", "login-end", "connect", "ready"}));
}

// "注销" confirmed starts the program anew and ends this run; the new process logs in again and
// reaches its ready window (and, the newcomer wizard being done, ends with its screenshot).
TEST(ShellRun, LogOffStartsANewProcessThatReachesItsWindow) {
    DemoInstallation demo;
    std::filesystem::copy_file(LOG_OFF_WIZARD, demo / "kvsysma.so",
                               std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path marks = demo / "marks.txt";
    ProcessResult r =
        demo.runShell("manager", test::kDemoPassword,
                      {{"ATRIUM_READY_MARK", marks.string()}, {"ATRIUM_CONFIRM", "ok"}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The first run ended before its screenshot: the one there is the new process's.
    EXPECT_TRUE(test::eventually([&] { return std::filesystem::exists(demo.screenshot()); }))
        << r.err;
    EXPECT_TRUE(test::eventually([&] {
        const std::string m = test::readFile(marks);
        return m.find("ready") != m.rfind("ready");
    })) << test::readFile(marks);
    std::istringstream lines(test::readFile(marks));
    std::vector<std::string> names;
    long long moment = 0;
    for (std::string name; lines >> name >> moment;) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"login-start", "login-end", "connect", "ready",
                                               "login-start", "login-end", "connect", "ready"}));
    // The one box is the question answered OK; the new process met no "本程序已经运行！".
    const std::string boxes = messages(demo);
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), '\n'), 1) << boxes;
    EXPECT_EQ(boxes.rfind("0x40021\t", 0), 0u) << boxes;
    EXPECT_NE(boxes.find("\t确定要注销吗？\n"), std::string::npos) << boxes;
}

// The program destroys its window on the way out, so the window's destroy handler runs: it tells
// the chat component (here a library that records its calls) that the window ended.
TEST(ShellRun, TellsTheChatComponentThatItsWindowEnded) {
    DemoInstallation demo;
    const std::filesystem::path chat = demo / "kavelchat.so";
    std::filesystem::remove(chat);
    std::filesystem::copy_file(PRODUCT_FIXTURE, chat);
    const std::filesystem::path calls = demo / "chat-calls.txt";
    ProcessResult r =
        demo.runShell("manager", test::kDemoPassword, {{"COMPONENT_RECORD_FILE", calls.string()}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(demo.screenshot())) << r.err;
    EXPECT_EQ(test::readFile(calls), "end\n");
}

// An installation in a folder named in Chinese: the database and its extension open from there.
TEST(ShellRun, StartsFromAFolderWithAChineseName) {
    DemoInstallation demo("中文x");
    ASSERT_EQ(demo.dir().filename().string(), "中文x");
    ProcessResult r = demo.runShell("manager");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(messages(demo), "");
    EXPECT_TRUE(std::filesystem::exists(demo.screenshot())) << r.err;
    EXPECT_EQ(readPreference(demo.dir(), kStartPageKey), "0");  // the start-up ran to its end
    EXPECT_NE(demo.sql("select count(*) from system_soft"), "0\n");
}

// The program takes no command line, the toolkit's own options included: "-platform xcb" without
// a display would end the program before its window if it were honoured.
TEST(ShellRun, IgnoresTheToolkitsCommandLineOptions) {
    DemoInstallation demo;
    auto env = demo.shellEnvironment("manager", test::kDemoPassword);
    env["DISPLAY"] = "";
    ProcessResult r = test::runProcess(
        (demo / "atrium").string(),
        {"-platform", "xcb", "-style", "windows", "-stylesheet", "/nowhere"}, env, {}, 60);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(demo.screenshot())) << r.err;
}

TEST(ShellRun, RefusedLoginsEndSilently) {
    DemoInstallation demo;
    for (auto [account, password] :
         {std::pair{"manager", "wrong"}, {"zhaolei", "atrium"}, {"nobody", "atrium"}}) {
        ProcessResult r = demo.runShell(account, password);
        EXPECT_EQ(r.exitCode, 0) << account;
        EXPECT_FALSE(std::filesystem::exists(demo.screenshot())) << account;
        EXPECT_EQ(messages(demo), "") << account;
    }
}

TEST(ShellRun, ASecondInstanceIsRefusedAfterItsLogin) {
    DemoInstallation demo;
    holdInstance(demo.instanceName());  // this test process plays the running first instance
    ProcessResult r = demo.runShell("manager");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(demo.screenshot()));
    EXPECT_EQ(messages(demo), "0x40040\t提示\t本程序已经运行！\n");
}

TEST(ShellRun, FatalFilesAndConnectionFailuresShowTheirCodes) {
    struct Case {
        const char* what;
        std::function<void(const DemoInstallation&)> damage;
        std::string message;
    } cases[] = {
        {"no systeminfo.dat",
         [](const DemoInstallation& d) { std::filesystem::remove(d / "lib/systeminfo.dat"); },
         "0x40010\t错误\t系统关键文件错误，请与技术人员联系！错误代码：SYSTEMO\n"},
        {"damaged images.dat",
         [](const DemoInstallation& d) { test::writeFile(d / "lib/images.dat", "damaged"); },
         "0x40010\t错误\t系统关键文件错误，请与技术人员联系！错误代码：IMAGER\n"},
        {"no Connect.dat",
         [](const DemoInstallation& d) { std::filesystem::remove(d / "lib/Connect.dat"); },
         "0x40010\t错误\t文件系统错误，请关闭后运行！错误代码：CONNO\n"},
        {"refused connection",
         [](const DemoInstallation& d) {
             test::runProcess(test::stagedProgram("atrium-admin"),
                              {"connect", d.dir().string(), "--kind", "0"});
         },
         "0x40010\t错误\t连接数据库服务器失败，请与管理员联系！main\n"},
        // The files are read ahead of the connection, but a connection that cannot be opened
        // is told first, as it always was.
        {"refused connection, damaged images.dat and userinfo.dat",
         [](const DemoInstallation& d) {
             test::runProcess(test::stagedProgram("atrium-admin"),
                              {"connect", d.dir().string(), "--kind", "0"});
             test::writeFile(d / "lib/images.dat", "damaged");
             test::writeFile(d / "lib/userinfo.dat", "damaged");
         },
         "0x40010\t错误\t连接数据库服务器失败，请与管理员联系！main\n"},
        {"damaged images.dat and userinfo.dat",
         [](const DemoInstallation& d) {
             test::writeFile(d / "lib/images.dat", "damaged");
             test::writeFile(d / "lib/userinfo.dat", "damaged");
         },
         "0x40010\t错误\t系统关键文件错误，请与技术人员联系！错误代码：USERR\n"},
    };
    for (const auto& c : cases) {
        DemoInstallation demo;
        // The real login reads the database itself; this one accepts whatever the files hold.
        std::filesystem::copy_file(ACCEPTING_LOGIN, demo / "login.so",
                                   std::filesystem::copy_options::overwrite_existing);
        c.damage(demo);
        ProcessResult r = demo.runShell("manager");
        EXPECT_EQ(r.exitCode, 0) << c.what;
        EXPECT_FALSE(std::filesystem::exists(demo.screenshot())) << c.what;
        EXPECT_EQ(messages(demo), c.message) << c.what;
    }
}

// The real login reads the settings file before the shell does: a file it cannot use is told
// with the shell's own codes, in its message box and, in a scripted run, on standard error.
TEST(ShellRun, TheLoginTellsAnUnusableSettingsFileWithTheShellsCodes) {
    const std::string conno = "文件系统错误，请关闭后运行！错误代码：CONNO",
                      connd = "文件系统错误，请关闭后运行！错误代码：CONND";
    struct Case {
        const char* what;
        std::function<void(const DemoInstallation&)> damage;
        std::string message;
    } cases[] = {
        {"no Connect.dat",
         [](const DemoInstallation& d) { std::filesystem::remove(d / "lib/Connect.dat"); }, conno},
        {"a folder as Connect.dat",
         [](const DemoInstallation& d) {
             std::filesystem::remove(d / "lib/Connect.dat");
             std::filesystem::create_directory(d / "lib/Connect.dat");
         },
         conno},
        {"damaged Connect.dat",
         [](const DemoInstallation& d) { test::writeFile(d / "lib/Connect.dat", "damaged"); },
         connd},
    };
    for (const auto& c : cases) {
        for (bool scripted : {true, false}) {
            DemoInstallation demo;
            c.damage(demo);
            std::map<std::string, std::string> env;
            if (!scripted) env["ATRIUM_LOGIN_USER"] = "";  // the login dialog's way
            ProcessResult r = demo.runShell("manager", test::kDemoPassword, env);
            EXPECT_EQ(r.exitCode, 0) << c.what;
            EXPECT_FALSE(std::filesystem::exists(demo.screenshot())) << c.what;
            EXPECT_EQ(messages(demo), "0x40010\t错误\t" + c.message + "\n") << c.what;
            EXPECT_EQ(r.err.find(c.message) != std::string::npos, scripted) << c.what << r.err;
        }
    }
}

// A server that accepts the connection and never answers: the login ends once connecting has
// waited its time (once for all of a kind's connection strings) and says so, unlike a server
// that refuses.
TEST(ShellRun, TheLoginTellsAServerThatDoesNotAnswer) {
    const std::string told =
        "连接数据库服务器失败：服务器 10 秒内没有应答，请稍后再试或与管理员联系！";
    for (const char* kind : {"7", "0"}) {
        test::SilentServer server;
        DemoInstallation demo;
        ASSERT_EQ(test::runProcess(test::stagedProgram("atrium-admin"),
                                   {"connect", demo.dir().string(), "--kind", kind, "--server",
                                    "127.0.0.1", "--port", std::to_string(server.port())})
                      .exitCode,
                  0);
        ProcessResult r = demo.runShell("manager");
        EXPECT_EQ(r.exitCode, 0) << kind;
        EXPECT_FALSE(std::filesystem::exists(demo.screenshot())) << kind;
        EXPECT_EQ(messages(demo), "0x40010\t错误\t" + told + "\n") << kind;
        EXPECT_NE(r.err.find(told), std::string::npos) << kind << r.err;
        EXPECT_EQ(server.accepted(), 1) << kind;
    }
}

// Two real shells: the second is refused while the first runs; once the first is killed, a
// new one starts.
TEST(ShellRun, OneShellAtATimeAlsoAfterTheFirstIsKilled) {
    DemoInstallation demo;
    test::writeFile(demo / "sysset.ini", "[kavelnoset]\r\nnostepwin=Y\r\nnobackwin=Y\r\n");
    test::BackgroundProcess first((demo / "atrium").string(), {},
                                  demo.shellEnvironment("manager", "atrium", false));
    for (int i = 0; i < 200 && !instanceIsRunning(demo.instanceName()); ++i) usleep(50000);
    ASSERT_TRUE(instanceIsRunning(demo.instanceName()));

    ProcessResult second = demo.runShell("lina");
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(messages(demo), "0x40040\t提示\t本程序已经运行！\n");
    EXPECT_FALSE(std::filesystem::exists(demo.screenshot()));

    first.kill();
    std::filesystem::remove(demo.messagesLog());
    ProcessResult third = demo.runShell("lina");
    EXPECT_EQ(third.exitCode, 0) << third.err;
    EXPECT_TRUE(std::filesystem::exists(demo.screenshot()));
    EXPECT_EQ(messages(demo), "");
}
