/*
 * Tests the installation files the shell reads: sealed data files under lib/, built from a spec
 * and a list of values, plus the settings and preferences text files beside them. The helpers
 * build value lists that match each spec. writeInstallationFile writes them, and the typed readers
 * or loadInstallationFile read them back. Read failures are checked by the exact line a fatal run
 * logs, whose code joins a file prefix with O (cannot open) or R (cannot read). Writers report
 * their failures through a swappable failure handler, which a test must put back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

#include "config/failure.h"
#include "config/installation_files.h"
#include "config/preferences.h"
#include "config/refused_link.h"
#include "config/settings.h"
#include "support/fatal_run.h"
#include "support/temp_dir.h"

using namespace atrium;
using atrium::test::TempDir;

namespace {

// Builds one value per entry of the system info layout, named by its 1-based position and kind. A
// text slot at position 1 becomes "t1" and a bytes slot at position 3 becomes "b3", so the reader
// test can tell which slot each field came from.
std::vector<SealedValue> systemValues() {
    std::vector<SealedValue> v;
    // v.size() + 1 is taken before push_back, so it is the position of the value being added.
    for (auto kind : systemInfoSpec().layout)
        v.push_back(kind == SealedValue::Kind::Text
                        ? SealedValue::text("t" + std::to_string(v.size() + 1))
                        : SealedValue::bytes("b" + std::to_string(v.size() + 1)));
    return v;
}

// Five text values in user info order; only the company (first) and the account (third) are
// checked, the rest stay empty.
std::vector<SealedValue> userValues(const std::string& account) {
    return {SealedValue::text("华东制造有限公司"), SealedValue::text(""),
            SealedValue::text(account), SealedValue::text(""), SealedValue::text("")};
}

std::vector<SealedValue> imageValues() {
    // The third value is the business panel image that readPanelImages returns.
    return {SealedValue::bytes("1"), SealedValue::bytes("2"), SealedValue::bytes("panel")};
}

// The exact line a fatal read logs for a coded file error, newline included; `code` is a prefix
// plus O or R, such as "USERO" or "IMAGER".
std::string errorLine(const char* code) {
    return std::string("0x40010\t错误\t系统关键文件错误，请与技术人员联系！错误代码：") + code +
           "\n";
}

}  // namespace

TEST(InstallationFiles, ReadersReturnTheirValues) {
    TempDir dir;
    ASSERT_TRUE(writeInstallationFile(dir.path(), systemInfoSpec(), systemValues()));
    ASSERT_TRUE(writeInstallationFile(dir.path(), userInfoSpec(), userValues("zhang")));
    ASSERT_TRUE(writeInstallationFile(dir.path(), panelImagesSpec(), imageValues()));
    // The sealed system info goes under lib/ of the installation folder.
    ASSERT_TRUE(std::filesystem::exists(dir / "lib/systeminfo.dat"));

    SystemInfo s = readSystemInfo(dir.path());
    EXPECT_EQ(s.title, "t1");
    EXPECT_EQ(s.subtitle, "t2");
    // Slots 3 and 9 of the system layout hold bytes, hence "b3" and "b9"; the layout has 12 slots
    // in all.
    EXPECT_EQ(s.logo, "b3");
    EXPECT_EQ(s.homePicture, "b9");
    EXPECT_EQ(s.values.size(), 12u);
    UserInfo u = readUserInfo(dir.path());
    EXPECT_EQ(u.loginAccount, "zhang");
    EXPECT_EQ(u.companyName, "华东制造有限公司");
    EXPECT_EQ(readPanelImages(dir.path()).businessPanel, "panel");
}

TEST(InstallationFiles, EveryFailureShowsItsCodeAndEndsWithExitCodeZero) {
    TempDir dir;
    const auto path = dir.path();
    // Each reader with the code of its file; `suffix` is "O" (cannot open) or "R" (cannot read).
    auto expectCodes = [&](const std::string& suffix) {
        EXPECT_EQ(test::messagesOfFatalRun(dir / "messages.log", [&] { readSystemInfo(path); }),
                  errorLine(("SYSTEM" + suffix).c_str()));
        EXPECT_EQ(test::messagesOfFatalRun(dir / "messages.log", [&] { readUserInfo(path); }),
                  errorLine(("USER" + suffix).c_str()));
        EXPECT_EQ(test::messagesOfFatalRun(dir / "messages.log", [&] { readPanelImages(path); }),
                  errorLine(("IMAGE" + suffix).c_str()));
    };
    // The folder is still empty here, so every reader fails to open its file.
    expectCodes("O");

    // Truncated files.
    ASSERT_TRUE(writeInstallationFile(path, systemInfoSpec(), systemValues()));
    ASSERT_TRUE(writeInstallationFile(path, userInfoSpec(), userValues("li")));
    ASSERT_TRUE(writeInstallationFile(path, panelImagesSpec(), imageValues()));
    // Dropping the last five bytes leaves each file openable but unreadable, which turns every O
    // code into R.
    for (const char* name : {"lib/systeminfo.dat", "lib/userinfo.dat", "lib/images.dat"}) {
        std::string image = test::readFile(dir / name);
        test::writeFile(dir / name, image.substr(0, image.size() - 5));
    }
    expectCodes("R");
}

// A member of the installation's group put links in its shared folders, to a file of another
// user: the shell's reader names the link before its coded error, and every writer names it
// (once) and fails; the file the link points to stays as it is.
TEST(InstallationFiles, ALinkPlantedInASharedFolderIsNamedAndNeverFollowed) {
    namespace fs = std::filesystem;
    // `elsewhere` plays another user's folder; its files are the link targets and must come out
    // unchanged.
    TempDir dir, elsewhere;
    ASSERT_TRUE(writeInstallationFile(elsewhere.path(), userInfoSpec(), userValues("other")));
    ASSERT_TRUE(writeInstallationFile(elsewhere.path(), systemInfoSpec(), systemValues()));
    test::writeFile(elsewhere / "profile", "[Other]\r\nkept=1\r\n");
    const fs::path target = elsewhere / "lib/userinfo.dat";
    const std::string before = test::readFile(target);
    // Mode 02770 makes the installation folder, and lib/ below, group-writable with setgid, so the
    // links planted in them are to be refused.
    ASSERT_EQ(::chmod(dir.path().c_str(), 02770), 0);
    fs::create_directory(dir / "lib");
    ASSERT_EQ(::chmod((dir / "lib").c_str(), 02770), 0);
    const fs::path link = dir / "lib/userinfo.dat";
    fs::create_symlink(target, link);
    // systeminfo.ini is the preferences file, so writePreference meets this link.
    fs::create_symlink(elsewhere / "profile", dir / "systeminfo.ini");
    fs::create_symlink(elsewhere / "lib/systeminfo.dat", dir / "lib/systeminfo.dat");

    // The refused link is logged first, and then the reader fails with the open code, as for a
    // missing file.
    EXPECT_EQ(test::messagesOfFatalRun(dir / "messages.log", [&] { readSystemInfo(dir.path()); }),
              "0x40010\t错误\t" + refusedLinkText(dir / "lib/systeminfo.dat") + "\n" +
                  errorLine("SYSTEMO"));

    std::vector<std::string> shown;
    // Collects the text of each failure the writers report; the previous handler is put back right
    // after the writes.
    FailureHandler previous = setFailureHandler([&](const Failure& failure) {
        shown.push_back(failure.text);
        return false;
    });
    // Two writes through the same link, yet the expected list below names it once.
    EXPECT_FALSE(writeInstallationFile(dir.path(), userInfoSpec(), userValues("root")));
    EXPECT_FALSE(writeInstallationFile(dir.path(), userInfoSpec(), userValues("root")));
    EXPECT_FALSE(writePreference(dir.path(), kStartPageKey, "3"));
    setFailureHandler(std::move(previous));
    // One entry per refused link, in the order the writes met them.
    const std::vector<std::string> expected = {refusedLinkText(link),
                                               refusedLinkText(dir / "systeminfo.ini")};
    EXPECT_EQ(shown, expected);
    // Neither target changed, and the link itself was not replaced by a regular file.
    EXPECT_EQ(test::readFile(target), before);
    EXPECT_EQ(test::readFile(elsewhere / "profile"), "[Other]\r\nkept=1\r\n");
    EXPECT_TRUE(fs::is_symlink(link));
    // refusedLinkText puts the path directly in front of a fixed message, with no separator.
    EXPECT_EQ(refusedLinkText("/var/opt/atrium/lib/userinfo.dat"),
              "/var/opt/atrium/lib/userinfo.dat是一个符号链接，位于他人可写的文件夹中，已拒绝！");
}

TEST(InstallationFiles, ValuesOfTheWrongKindOrTooFewAreReadFailures) {
    TempDir dir;
    auto wrongKind = systemValues();
    // Slot 3 must hold bytes (the logo); a text value there still writes, but the typed read then
    // fails with SYSTEMR.
    wrongKind[2] = SealedValue::text("logo as text");
    ASSERT_TRUE(writeInstallationFile(dir.path(), systemInfoSpec(), wrongKind));
    EXPECT_EQ(test::messagesOfFatalRun(dir / "messages.log", [&] { readSystemInfo(dir.path()); }),
              errorLine("SYSTEMR"));

    auto tooFew = userValues("wang");
    // Four values instead of five: loadInstallationFile reports ReadFailed as a status instead of
    // ending the run.
    tooFew.pop_back();
    ASSERT_TRUE(writeInstallationFile(dir.path(), userInfoSpec(), tooFew));
    EXPECT_EQ(loadInstallationFile(dir.path(), userInfoSpec()).status,
              SealedFileStatus::ReadFailed);
}

TEST(InstallationFiles, PasswordComesFromTheInstallationSettings) {
    TempDir dir;
    // RecordPassword in the settings file replaces the built-in password that seals and opens
    // lib/userinfo.dat; AdminAccount is read from the same section.
    test::writeFile(settingsFile(dir.path()),
                    "[settings]\r\nRecordPassword=another secret\r\nAdminAccount=keeper\r\n");
    ASSERT_TRUE(writeInstallationFile(dir.path(), userInfoSpec(), userValues("zhao")));
    EXPECT_EQ(readUserInfo(dir.path()).loginAccount, "zhao");
    // The built-in password no longer opens the file; only the one from the settings does.
    EXPECT_EQ(readSealedFile(dir / "lib/userinfo.dat", defaultSettings().recordPassword).status,
              SealedFileStatus::ReadFailed);
    EXPECT_EQ(readSealedFile(dir / "lib/userinfo.dat", "another secret").status,
              SealedFileStatus::Ok);
    EXPECT_EQ(settingsFor(dir.path()).adminAccount, "keeper");
    // Keys the file does not name keep their built-in values.
    EXPECT_EQ(settingsFor(dir.path()).storageKey, defaultSettings().storageKey);
}

TEST(Settings, AnAdminAccountThatIsNoAccountNameGivesTheBuiltInOne) {
    // Empty, blank-only and control-character values (tab, 0x01) are all rejected. Each round uses
    // a fresh folder because the settings of a folder are read once per run.
    for (const char* value : {"", "   ", "kee\tper", "kee\x01per"}) {
        TempDir dir;
        test::writeFile(settingsFile(dir.path()),
                        std::string("[settings]\r\nAdminAccount=") + value + "\r\n");
        EXPECT_EQ(settingsFor(dir.path()).adminAccount, defaultSettings().adminAccount) << value;
        // Besides falling back to the built-in account, the settings record that the given value
        // was rejected.
        EXPECT_TRUE(settingsFor(dir.path()).adminAccountRejected) << value;
    }
    // Non-ASCII letters and an inner space are allowed in an account name.
    EXPECT_TRUE(isAccountName("管理员 张"));
    EXPECT_FALSE(isAccountName(""));
}

TEST(Preferences, MissingFilesGiveTheDefaultsAndWritesReadBack) {
    TempDir dir;
    // With no preferences file, each key gives its default; the two flags default to empty.
    EXPECT_EQ(readPreference(dir.path(), kStartPageKey), "0");
    EXPECT_EQ(readPreference(dir.path(), kReminderCountKey), "10");
    EXPECT_EQ(readPreference(dir.path(), kNavigationTabKey), "A");
    EXPECT_EQ(readPreference(dir.path(), kNoBackupQuestionKey), "");
    EXPECT_EQ(readPreference(dir.path(), kNoWizardKey), "");
    ASSERT_TRUE(writePreference(dir.path(), kNavigationTabKey, "B"));
    ASSERT_TRUE(writePreference(dir.path(), kStartPageKey, "12"));
    // Written keys read back, and an unwritten key keeps its default beside them.
    EXPECT_EQ(readPreference(dir.path(), kNavigationTabKey), "B");
    EXPECT_EQ(readPreference(dir.path(), kStartPageKey), "12");
    EXPECT_EQ(readPreference(dir.path(), kReminderCountKey), "10");
    // Preferences go to systeminfo.ini; no sysset.ini is created.
    EXPECT_TRUE(std::filesystem::exists(dir / "systeminfo.ini"));
    EXPECT_FALSE(std::filesystem::exists(dir / "sysset.ini"));
}
