// A symbolic link somebody else may have planted is never followed: in a folder others may
// write, every reader and writer of the installation refuses it and leaves what it points to as
// it is; links in folders only root and the running user may write keep working.
#include "platform/trusted_links.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "platform/atomic_file.h"
#include "platform/sealed_file.h"
#include "platform/table_file.h"
#include "support/temp_dir.h"

namespace atrium {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

constexpr uid_t kNobody = 65534;

mode_t modeOf(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::lstat(file.c_str(), &st), 0) << file;
    return st.st_mode & 07777;
}

// A folder of the given mode (and owner, when the tests run as root) inside `parent`.
fs::path folder(const TempDir& parent, const std::string& name, mode_t mode,
                uid_t owner = ::geteuid()) {
    const fs::path path = parent / name;
    fs::create_directory(path);
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    if (owner != ::geteuid()) {
        EXPECT_EQ(::chown(path.c_str(), owner, ::getegid()), 0);
    }
    return path;
}

TEST(TrustedLinks, ALinkIsFollowedOnlyInAFolderNobodyElseMayWrite) {
    struct Case {
        const char* name;
        mode_t mode;
        uid_t owner;
        bool followed;
    };
    std::vector<Case> cases = {
        {"private folder", 0700, ::geteuid(), true},
        {"folder readable by all", 0755, ::geteuid(), true},
        {"setgid folder readable by the group", 02750, ::geteuid(), true},
        {"group folder", 0770, ::geteuid(), false},
        {"shared setgid folder", 02770, ::geteuid(), false},
        {"folder others but not its group may write", 0757, ::geteuid(), false},
        {"folder writable by all", 0777, ::geteuid(), false},
        {"sticky folder writable by all", 01777, ::geteuid(), false},
    };
    // Its owner may change it at will.
    if (::geteuid() == 0) cases.push_back({"another user's folder", 0755, kNobody, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path target = dir / "target.dat";
        writeFile(target, "secret");
        const fs::path place = folder(dir, "place", c.mode, c.owner);
        const fs::path link = place / "userinfo.dat";
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        const std::optional<ReachedFile> reached = reachFile(link);
        EXPECT_EQ(reached.has_value(), c.followed);
        EXPECT_EQ(takeRefusedLink(), c.followed ? std::nullopt : std::optional<fs::path>(link));
        EXPECT_EQ(takeRefusedLink(), std::nullopt) << "taken once";
        if (reached) {
            EXPECT_EQ(reached->path(), target);
        }
        // As a folder on the way alike.
        ASSERT_EQ(::symlink(dir.path().c_str(), (place / "lib").c_str()), 0);
        EXPECT_EQ(reachFile(place / "lib/target.dat").has_value(), c.followed);
        EXPECT_EQ(readWholeFile(place / "lib" / "target.dat").has_value(), c.followed);
        // Kept as the last name, a link is reached itself wherever it is.
        const std::optional<ReachedFile> kept = reachFile(link, LastLink::Keep);
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->path(), link);
        ::chmod(place.c_str(), 0700);
    }
}

// The installation's own links: from the program folder (root's, or the running user's) into a
// shared data folder, and chains of them, each in a trusted folder. Paths with "..", "." and
// relative links reach the folder they name.
TEST(TrustedLinks, TheInstallationsOwnLinksLeadIntoTheSharedFolder) {
    TempDir dir;
    const fs::path programs = folder(dir, "programs", 0755);
    const fs::path data = folder(dir, "data", 02770);
    fs::create_directory(data / "lib");
    ASSERT_EQ(::chmod((data / "lib").c_str(), 02770), 0);
    writeFile(data / "lib/Connect.dat", "settings");
    fs::create_symlink("../data/lib", programs / "lib");
    fs::create_symlink(programs / "lib", dir / "lib-again");

    for (const fs::path& path : {programs / "lib/Connect.dat", dir / "lib-again/Connect.dat",
                                 programs / "./lib/../lib/Connect.dat"}) {
        SCOPED_TRACE(path);
        const std::optional<ReachedFile> reached = reachFile(path);
        ASSERT_TRUE(reached.has_value());
        EXPECT_EQ(reached->folderPath(), data / "lib");
        EXPECT_EQ(reached->name(), "Connect.dat");
        EXPECT_EQ(readWholeFile(path), "settings");
    }
    // A link in the shared folder at the end of a trusted chain is refused all the same.
    const fs::path other = dir / "other.dat";
    writeFile(other, "other");
    fs::create_symlink(other, data / "lib/userinfo.dat");
    EXPECT_FALSE(reachFile(programs / "lib/userinfo.dat").has_value());
    EXPECT_EQ(takeRefusedLink(), data / "lib/userinfo.dat");
    // A path that passes a missing folder, or ends in "..", reaches nothing.
    EXPECT_FALSE(reachFile(data / "missing/file.dat").has_value());
    EXPECT_FALSE(reachFile(programs / "lib/..").has_value());
    EXPECT_EQ(takeRefusedLink(), std::nullopt);
    // A loop of links ends.
    fs::create_symlink(programs / "loop-b", programs / "loop-a");
    fs::create_symlink(programs / "loop-a", programs / "loop-b");
    EXPECT_FALSE(reachFile(programs / "loop-a").has_value());
}

// Every reader and writer of installation files refuses a link planted in the shared folder:
// it fails, names the link, and the file the link points to keeps its content and mode, whether
// it is a file only the running user may write or another member's.
TEST(TrustedLinks, EveryReaderAndWriterRefusesALinkInASharedFolder) {
    struct Operation {
        const char* name;
        std::function<bool(const fs::path&)> run;
    };
    const std::vector<TableField> fields = {{"帐号", TableFieldKind::Text, 20}};
    const Operation operations[] = {
        {"readWholeFile", [](const fs::path& f) { return readWholeFile(f).has_value(); }},
        {"writeFileAtomically", [](const fs::path& f) { return writeFileAtomically(f, "new"); }},
        {"readSealedFile",
         [](const fs::path& f) {
             return readSealedFile(f, "pw").status != SealedFileStatus::OpenFailed;
         }},
        {"writeSealedFile",
         [](const fs::path& f) { return writeSealedFile(f, {SealedValue::text("x")}, "pw"); }},
        {"TableFile::open", [](const fs::path& f) { return TableFile().open(f); }},
        {"TableFile::create", [&](const fs::path& f) { return TableFile::create(f, fields); }},
    };
    const auto sealedTarget = [](const fs::path& target) {
        ASSERT_TRUE(writeSealedFile(target, {SealedValue::text("old")}, "pw"));
    };
    const auto tableTarget = [&](const fs::path& target) {
        ASSERT_TRUE(TableFile::create(target, fields));
    };
    for (const Operation& operation : operations) {
        for (const bool dangling : {false, true}) {
            SCOPED_TRACE(std::string(operation.name) + (dangling ? ", dangling link" : ""));
            TempDir dir;
            const fs::path owners = folder(dir, "owners", 0700);
            const fs::path target = owners / "bashrc";
            if (!dangling) {
                if (std::string_view(operation.name).find("Sealed") != std::string_view::npos)
                    sealedTarget(target);
                else if (std::string_view(operation.name).starts_with("TableFile"))
                    tableTarget(target);
                else
                    writeFile(target, "old");
                ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
            }
            const std::string before = dangling ? "" : readFile(target);
            const fs::path shared = folder(dir, "shared", 02770);
            const fs::path link = shared / "userinfo.dat";
            fs::create_symlink(target, link);

            EXPECT_FALSE(operation.run(link));
            EXPECT_EQ(takeRefusedLink(), link);
            EXPECT_TRUE(fs::is_symlink(link));
            if (dangling) {
                EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
            } else {
                EXPECT_EQ(readFile(target), before);
                EXPECT_EQ(modeOf(target), 0640u);
            }
            // Nothing was left in either folder.
            EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1);
            EXPECT_EQ(std::distance(fs::directory_iterator(owners), fs::directory_iterator()),
                      dangling ? 0 : 1);
        }
    }
}

}  // namespace
}  // namespace atrium
