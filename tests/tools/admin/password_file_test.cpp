// The one-time password files of `atrium-admin secure`: made anew, private, never through a
// link; read only from a private regular file of well-formed lines.
#include "password_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace atrium::admin {
namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::string> kPasswords = {{"manager", "Ab3"}, {"张伟", "x y\tz"}};

TEST(PasswordFile, IsMadeAnewWithOnlyItsOwnerReadingItAndReadsBack) {
    test::TempDir dir;
    const fs::path file = dir / "one-time.txt";
    ::umask(0);  // the file's mode does not depend on the umask
    EXPECT_EQ(writePasswordFile(file, kPasswords), "");
    ::umask(022);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    std::string error;
    const auto read = readPasswordFile(file, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, kPasswords);
    // Never over anything that stands at the name: a file, a link to a file, a dangling link.
    EXPECT_NE(writePasswordFile(file, kPasswords), "");
    const fs::path target = dir / "target.txt";
    std::ofstream(target) << "kept\n";
    fs::create_symlink(target, dir / "link.txt");
    fs::create_symlink(dir / "nowhere.txt", dir / "dangling.txt");
    for (const char* name : {"link.txt", "dangling.txt"})
        EXPECT_NE(writePasswordFile(dir / name, kPasswords), "") << name;
    EXPECT_EQ(test::readFile(target), "kept\n");
    EXPECT_FALSE(fs::exists(dir / "nowhere.txt"));
}

TEST(PasswordFile, RefusesToReadAFileOthersMayReadOrOneOfOtherLines) {
    test::TempDir dir;
    struct Case {
        const char* content;
        fs::perms mode;
        const char* why;
    };
    const fs::perms privateMode = fs::perms::owner_read | fs::perms::owner_write;
    for (const Case& c : {
             Case{"a\tb\n", privateMode | fs::perms::group_read, "its group or others"},
             Case{"a\tb\n", privateMode | fs::perms::others_write, "its group or others"},
             Case{"a b\n", privateMode, "line 1 is not ACCOUNT<TAB>PASSWORD"},
             Case{"a\tb\n\tc\n", privateMode, "line 2 is not"},
             Case{"a\t\n", privateMode, "line 1 is not"},
             Case{"a\tb\na\tc\n", privateMode, "line 2 is there twice"},
         }) {
        const fs::path file = dir / "in.txt";
        fs::remove(file);
        std::ofstream(file) << c.content;
        fs::permissions(file, c.mode);
        std::string error;
        EXPECT_FALSE(readPasswordFile(file, error)) << c.content;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.content << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(readPasswordFile(dir.path(), error));  // a folder
    EXPECT_FALSE(readPasswordFile(dir / "missing.txt", error));
}

}  // namespace
}  // namespace atrium::admin
