// Reading configuration files only when they are regular files of a sane size, and cleaning up
// after writers that were killed mid-rewrite.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "support/temp_dir.h"

namespace atrium {
namespace {

namespace fs = std::filesystem;

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(ReadWholeFile, ReadsOnlyRegularFilesWithinTheLimit) {
    test::TempDir dir;
    writeText(dir / "plain.dat", std::string("a\0b", 3));
    EXPECT_EQ(readWholeFile(dir / "plain.dat"), std::string("a\0b", 3));
    EXPECT_EQ(readWholeFile(dir / "plain.dat", 3), std::string("a\0b", 3));
    EXPECT_EQ(readWholeFile(dir / "plain.dat", 2), std::nullopt);
    EXPECT_EQ(readWholeFile(dir / "missing.dat"), std::nullopt);
    EXPECT_EQ(readWholeFile(dir.path()), std::nullopt);
    // A FIFO without a writer would block an ordinary open forever.
    ASSERT_EQ(::mkfifo((dir / "fifo.dat").c_str(), 0600), 0);
    EXPECT_EQ(readWholeFile(dir / "fifo.dat"), std::nullopt);
    // A device never ends.
    EXPECT_EQ(readWholeFile("/dev/zero"), std::nullopt);
    fs::create_symlink("/dev/zero", dir / "zero.dat");
    EXPECT_EQ(readWholeFile(dir / "zero.dat"), std::nullopt);
}

TEST(WriteFileAtomically, RemovesTemporariesThatKilledWritersLeft) {
    test::TempDir dir;
    const fs::path target = dir / "Connect.dat";
    const fs::path stale = dir / "Connect.dat.tmp-Ab12Cd";
    const fs::path fresh = dir / "Connect.dat.tmp-Xy34Zw";
    const fs::path other = dir / "Other.dat.tmp-Ab12Cd";
    for (const fs::path& f : {stale, fresh, other}) writeText(f, "partial");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(stale, old);
    fs::last_write_time(other, old);

    ASSERT_TRUE(writeFileAtomically(target, "new"));
    EXPECT_EQ(readWholeFile(target), "new");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh)) << "a writer may still be at work on it";
    EXPECT_TRUE(fs::exists(other)) << "another file's temporary";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

mode_t modeOf(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::lstat(file.c_str(), &st), 0) << file;
    return st.st_mode & 07777;
}

// A rewrite keeps the replaced file's own mode but never widens it beyond what the folder gives
// owner and group; in place of a link (to a device or to another file) or of nothing it makes a
// regular file of the folder's mode and leaves what the link pointed to alone.
TEST(WriteFileAtomically, TheNewFileNeverGetsAWiderModeThanItsFolderGives) {
    test::TempDir elsewhere;
    const fs::path otherFile = elsewhere / "other.dat";
    writeText(otherFile, "other");
    ASSERT_EQ(::chmod(otherFile.c_str(), 0666), 0);

    struct Case {
        const char* name;
        mode_t folder;
        std::function<void(const fs::path&)> before;  // what stands at the target first
        mode_t expected;
    };
    const auto regular = [](mode_t mode) {
        return [mode](const fs::path& target) {
            writeText(target, "old");
            ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        };
    };
    const Case cases[] = {
        {"nothing, private folder", 0700, [](const fs::path&) {}, 0600},
        {"nothing, folder readable by all", 0755, [](const fs::path&) {}, 0640},
        {"nothing, group folder", 0770, [](const fs::path&) {}, 0660},
        {"private file", 0755, regular(0600), 0600},
        {"file readable by all", 0755, regular(0644), 0640},
        {"file writable by all", 0777, regular(0666), 0660},
        {"link to /dev/zero", 0755,
         [](const fs::path& target) { fs::create_symlink("/dev/zero", target); }, 0640},
        {"link to a file writable by all", 0755,
         [&](const fs::path& target) { fs::create_symlink(otherFile, target); }, 0640},
    };
    const mode_t oldMask = ::umask(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), c.folder), 0);
        const fs::path target = dir / "userinfo.dat";
        c.before(target);
        ASSERT_TRUE(writeFileAtomically(target, "new"));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        EXPECT_EQ(modeOf(target), c.expected) << std::oct << modeOf(target);
        EXPECT_EQ(readWholeFile(target), "new");
        ::chmod(dir.path().c_str(), 0700);
    }
    ::umask(oldMask);
    EXPECT_EQ(readWholeFile(otherFile), "other");
    EXPECT_EQ(modeOf(otherFile), 0666u);
    struct stat zero {};
    ASSERT_EQ(::stat("/dev/zero", &zero), 0);
    EXPECT_TRUE(S_ISCHR(zero.st_mode));
    EXPECT_EQ(zero.st_mode & 0777, 0666u);
}

}  // namespace
}  // namespace atrium
