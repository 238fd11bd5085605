// Reading configuration files only when they are regular files of a sane size, and cleaning up
// after writers that were killed mid-rewrite.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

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

mode_t modeOf(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::lstat(file.c_str(), &st), 0) << file;
    return st.st_mode & 07777;
}

// An installation may keep the files its programs rewrite in another folder (on another file
// system) and link them in beside the programs, from a folder only it may write.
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

// Through a link the file takes the mode the folder it is in allows, not the folder of the
// link: a program folder readable by all, a private data folder.
TEST(WriteFileAtomically, ALinkedFileTakesTheModeOfItsOwnFolder) {
    test::TempDir dir;
    const fs::path programs = dir / "programs", data = dir / "data";
    fs::create_directory(programs);
    fs::create_directory(data);
    ASSERT_EQ(::chmod(programs.c_str(), 0755), 0);  // files 0640
    ASSERT_EQ(::chmod(data.c_str(), 0700), 0);      // files 0600
    const mode_t oldMask = ::umask(0);
    writeText(data / "sysset.ini", "old");
    ASSERT_EQ(::chmod((data / "sysset.ini").c_str(), 0666), 0);
    fs::create_symlink(data / "sysset.ini", programs / "sysset.ini");
    fs::create_symlink(data / "systeminfo.ini", programs / "systeminfo.ini");

    EXPECT_TRUE(writeFileAtomically(programs / "sysset.ini", "new"));
    EXPECT_TRUE(writeFileAtomically(programs / "systeminfo.ini", "first"));
    ::umask(oldMask);
    for (const char* name : {"sysset.ini", "systeminfo.ini"}) {
        EXPECT_TRUE(fs::is_symlink(programs / name)) << name;
        EXPECT_EQ(modeOf(data / name), 0600u) << name;
    }
    EXPECT_EQ(readWholeFile(data / "sysset.ini"), "new");
    EXPECT_EQ(readWholeFile(data / "systeminfo.ini"), "first");
}

// New files take the read and write bits of their folder; a rewrite keeps a file's own mode.
TEST(WriteFileAtomically, NewFilesTakeTheirFoldersPermissions) {
    test::TempDir dir;
    struct Case {
        mode_t folderMode, fileMode;
    } cases[] = {{0755, 0640}, {02770, 0660}, {0700, 0600}, {0775, 0660}};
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

// A rewrite keeps the replaced file's own mode but never widens it beyond what the folder gives
// owner and group; in place of a link to a device or of nothing it makes a regular file of the
// folder's mode and leaves what the link pointed to alone.
TEST(WriteFileAtomically, TheNewFileNeverGetsAWiderModeThanItsFolderGives) {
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
    struct stat zero {};
    ASSERT_EQ(::stat("/dev/zero", &zero), 0);
    EXPECT_TRUE(S_ISCHR(zero.st_mode));
    EXPECT_EQ(zero.st_mode & 0777, 0666u);
}

}  // namespace
}  // namespace atrium
