/*
 * Exercises the calls into product libraries (callProductLibrary, callLogin, callReminderPopup,
 * callEndChat) and the texts of their error messages. Recorder links a recording fixture library
 * into a test Installation under each product name. It then points COMPONENT_RECORD_FILE at a
 * temporary file, so each export the fixture reaches appends one line, and calls() reads those
 * lines back. A MessageLog captures the error boxes a failed call shows. Requests name ".dll"
 * files while the installation holds ".so" files of the same stem, and every call is resolved
 * against the directory passed in.
 */
#include "launch/product_call.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "installation.h"
#include "support/temp_dir.h"

using namespace atrium;
using atrium::test::Installation;
using atrium::test::MessageLog;
namespace fs = std::filesystem;

namespace {

// An installation with the recording fixture under the given names; calls are recorded while
// the object lives.
struct Recorder {
    // Holds the linked fixture copies; each Recorder gets its own installation directory.
    Installation installation;
    test::TempDir temp;
    // Declared after temp on purpose: members initialise in declaration order, so temp exists
    // before this path is built from it.
    fs::path file = temp / "calls.txt";

    explicit Recorder(std::initializer_list<const char*> names) {
        // Links the same fixture under every name, so one library answers for all the product
        // exports these tests need.
        for (const char* name : names) installation.link(PRODUCT_FIXTURE_LIBRARY, name);
        // The third argument 1 overwrites a value left by an earlier Recorder.
        setenv("COMPONENT_RECORD_FILE", file.c_str(), 1);
    }
    // Without this, a later test without a Recorder would keep appending to a deleted temp file's
    // path.
    ~Recorder() { unsetenv("COMPONENT_RECORD_FILE"); }
    // Returns an empty string when nothing was recorded, as the failure test expects.
    std::string calls() const { return test::readFile(file); }
};

// The fixed prefix that starts every error-box line MessageLog records in these tests, with the
// text appended after the second tab.
const char kErrorBox[] = "0x40010\t错误\t";

}  // namespace

// The fixture writes window|a|b|c. The handle and connection text come through, and the two
// trailing texts are always empty: 4711 and "3" give "4711|3||", and 0 and "" give "0|||".
TEST(ProductCall, CallsTheExportWithWindowHandleConnectionTextAndTwoEmptyTexts) {
    Recorder recorder({"kavelba.so"});
    MessageLog messages;
    EXPECT_EQ(callProductLibrary(recorder.installation.dir(), "kavelba.dll", "记录参数", 4711, "3"),
              ProductCallResult::Called);
    EXPECT_EQ(callProductLibrary(recorder.installation.dir(), "kavelba.dll", "记录参数", 0, ""),
              ProductCallResult::Called);
    EXPECT_EQ(recorder.calls(), "4711|3||\n0|||\n");
    EXPECT_TRUE(messages.lines().empty());
}

// Covers the four failure results in turn: an absent file, an absent export, a relative path that
// does not resolve inside the installation, and a file that exists but is not a loadable library.
TEST(ProductCall, AMissingLibraryOrExportIsShownAndNothingIsCalled) {
    Recorder recorder({"kavelba.so"});
    // Text bytes under a library name make the loader fail rather than report the file missing.
    test::writeFile(recorder.installation.dir() / "broken.so", "not a library");
    MessageLog messages;
    EXPECT_EQ(callProductLibrary(recorder.installation.dir(), "info.dll", "个人设置", 1, "1"),
              ProductCallResult::LibraryMissing);
    EXPECT_EQ(
        callProductLibrary(recorder.installation.dir(), "kavelba.dll", "数据备份恢复", 1, "1"),
        ProductCallResult::ExportMissing);
    EXPECT_EQ(
        callProductLibrary(recorder.installation.dir(), "..\\kavelba.dll", "记录参数", 1, "1"),
        ProductCallResult::LibraryMissing);
    EXPECT_EQ(callProductLibrary(recorder.installation.dir(), "broken.dll", "记录参数", 1, "1"),
              ProductCallResult::LoadFailed);
    const auto lines = messages.lines();
    ASSERT_EQ(lines.size(), 5u);  // the last message has the loader's reason on a line of its own
    // Messages come in call order, one box per failed call.
    EXPECT_EQ(lines[0], std::string(kErrorBox) + "找不到组件文件：info.dll");
    EXPECT_EQ(lines[1], std::string(kErrorBox) + "组件 kavelba.dll 中没有入口：数据备份恢复");
    EXPECT_EQ(lines[2], std::string(kErrorBox) + "找不到组件文件：..\\kavelba.dll");
    EXPECT_EQ(lines[3], std::string(kErrorBox) + "组件文件无法加载：broken.dll");
    EXPECT_FALSE(lines[4].empty());
    // An empty record shows that no export ran in any of the four cases.
    EXPECT_EQ(recorder.calls(), "");
}

// The fixture dereferences the pointer it gets and returns 5, so "login 0" proves the address of
// handle was passed and 5 proves the result is returned unchanged.
TEST(ProductCall, LoginPassesTheHandleAddressAndItsResult) {
    Recorder recorder({"login.so"});
    int32_t handle = 0;
    EXPECT_EQ(callLogin(recorder.installation.dir(), &handle), 5);
    EXPECT_EQ(recorder.calls(), "login 0\n");
}

// No login library gives 0, the same as a refused login, plus one error box.
TEST(ProductCall, AMissingLoginLibraryIsARefusedLogin) {
    Installation installation;
    MessageLog messages;
    int32_t handle = 0;
    EXPECT_EQ(callLogin(installation.dir(), &handle), 0);
    EXPECT_EQ(messages.lines(),
              std::vector<std::string>{std::string(kErrorBox) + "找不到组件文件：login.dll"});
}

// A missing chat library is not an error: nothing is recorded and no box is shown. Each call with
// the library present reaches EndKavelChat once.
TEST(ProductCall, ChatEndOnlyWhenTheChatLibraryIsInstalled) {
    {
        Recorder recorder({"login.so"});
        MessageLog messages;
        callEndChat(recorder.installation.dir());
        EXPECT_EQ(recorder.calls(), "");
        EXPECT_TRUE(messages.lines().empty());
    }
    Recorder recorder({"kavelchat.so"});
    callEndChat(recorder.installation.dir());
    callEndChat(recorder.installation.dir());
    EXPECT_EQ(recorder.calls(), "end\nend\n");
}

// processOwn holds no components, so a library found there would return LibraryMissing. That
// result shows the lookup uses only the directory argument.
TEST(ProductCall, LibrariesComeFromTheInstallationHandedInNotTheProcesssOwn) {
    Recorder recorder({"kavelba.so", "login.so", "reminwin.so", "kavelchat.so"});
    Installation processOwn;  // an installation without components is now the process's own
    MessageLog messages;
    const fs::path& dir = recorder.installation.dir();
    EXPECT_EQ(callProductLibrary(dir, "kavelba.dll", "记录参数", 1, "1"),
              ProductCallResult::Called);
    int32_t handle = 0;
    EXPECT_EQ(callLogin(dir, &handle), 5);
    EXPECT_EQ(callReminderPopup(dir, 7), ProductCallResult::Called);
    callEndChat(dir);
    // One line per call in call order: the texts call, login with handle 0, popup with connection
    // handle 7, then end.
    EXPECT_EQ(recorder.calls(), "1|1||\nlogin 0\npopup 7\nend\n");
    EXPECT_TRUE(messages.lines().empty());
    EXPECT_EQ(callProductLibrary(processOwn.dir(), "kavelba.dll", "记录参数", 1, "1"),
              ProductCallResult::LibraryMissing);
}

// Called has no message, and LoadFailed appends the loader's reason after a newline. That newline
// is why the failed-load box fills two log lines.
TEST(ProductCall, MessagesNameTheLibraryAndExport) {
    EXPECT_EQ(productCallMessage(ProductCallResult::Called, "a.dll", "x"), "");
    EXPECT_EQ(productCallMessage(ProductCallResult::LibraryMissing, "kavelba.dll", "x"),
              "找不到组件文件：kavelba.dll");
    EXPECT_EQ(productCallMessage(ProductCallResult::ExportMissing, "kavelba.dll", "数据备份恢复"),
              "组件 kavelba.dll 中没有入口：数据备份恢复");
    EXPECT_EQ(productCallMessage(ProductCallResult::LoadFailed, "a.dll", "x", "bad ELF"),
              "组件文件无法加载：a.dll\nbad ELF");
}
