// Reading configuration files only when they are regular files of a sane size, and cleaning up
// after writers that were killed mid-rewrite.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/table_file.h"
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

unsigned modeOf(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::lstat(file.c_str(), &st), 0) << file;
    return st.st_mode & 07777;
}

// An installation may keep the files its programs rewrite in another folder (on another file
// system) and link them in beside the programs.
TEST(WriteFileAtomically, RewritesWhereALinkPointsAndKeepsTheLink) {
    test::TempDir programs, data;
    writeText(data / "sysset.ini", "old");
    fs::create_symlink(data / "sysset.ini", programs / "sysset.ini");
    fs::create_symlink(data.path(), programs / "lib");

    ASSERT_TRUE(writeFileAtomically(programs / "sysset.ini", "new"));
    EXPECT_TRUE(fs::is_symlink(programs / "sysset.ini"));
    EXPECT_EQ(readWholeFile(data / "sysset.ini"), "new");
    ASSERT_TRUE(writeFileAtomically(programs / "lib/Connect.dat", "settings"));
    EXPECT_EQ(readWholeFile(data / "Connect.dat"), "settings");
    // Nothing is left beside the programs, nor any temporary beside the data.
    EXPECT_EQ(std::distance(fs::directory_iterator(programs.path()), fs::directory_iterator()), 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(data.path()), fs::directory_iterator()), 2);

    // A link to a file not made yet makes it where the link points.
    fs::create_symlink(data / "systeminfo.ini", programs / "systeminfo.ini");
    ASSERT_TRUE(writeFileAtomically(programs / "systeminfo.ini", "first"));
    EXPECT_TRUE(fs::is_symlink(programs / "systeminfo.ini"));
    EXPECT_EQ(readWholeFile(data / "systeminfo.ini"), "first");
}

// New files take the read and write bits of their folder; a rewrite keeps a file's own mode.
TEST(WriteFileAtomically, NewFilesTakeTheirFoldersPermissions) {
    test::TempDir dir;
    struct Case {
        unsigned folderMode, fileMode;
    } cases[] = {{0755, 0644}, {02770, 0660}, {0700, 0600}, {0775, 0664}};
    for (const Case& c : cases) {
        const fs::path folder = dir / std::to_string(c.folderMode);
        fs::create_directory(folder);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        EXPECT_EQ(newFileMode(folder), c.fileMode);
        ASSERT_TRUE(writeFileAtomically(folder / "record.dat", "x"));
        EXPECT_EQ(modeOf(folder / "record.dat"), c.fileMode) << std::oct << c.folderMode;
        ASSERT_TRUE(TableFile::create(folder / "table.dat", {{"帐号", TableFieldKind::Text, 20}}));
        EXPECT_EQ(modeOf(folder / "table.dat"), c.fileMode) << std::oct << c.folderMode;
    }
    const fs::path kept = dir / std::to_string(0755) / "record.dat";
    ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
    ASSERT_TRUE(writeFileAtomically(kept, "y"));
    EXPECT_EQ(modeOf(kept), 0640u);
}

}  // namespace
}  // namespace atrium
