// Reading configuration files only when they are regular files of a sane size, and cleaning up
// after writers that were killed mid-rewrite.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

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

}  // namespace
}  // namespace atrium
