// Telling a user which folder keeps them from a file, through the links an installation uses.
#include "platform/access_refusal.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "support/temp_dir.h"

namespace atrium {
namespace {

namespace fs = std::filesystem;

// Runs `check` as a user the permissions apply to (root passes every folder, so a root test
// process checks as "nobody"); its result is the child's exit code.
bool asOrdinaryUser(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string groupOf(const fs::path& place) {
    struct stat st {};
    EXPECT_EQ(::stat(place.c_str(), &st), 0);
    const group* g = ::getgrgid(st.st_gid);
    return g ? g->gr_name : std::to_string(st.st_gid);
}

TEST(ReadAccessRefusal, NamesTheFolderALinkLeadsInto) {
    test::TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    fs::create_directories(dir / "opt/atrium");
    fs::create_directories(dir / "var/atrium/lib");
    std::ofstream(dir / "var/atrium/lib/Connect.dat") << "x";
    std::ofstream(dir / "opt/atrium/plain.dat") << "x";
    fs::create_symlink("../../var/atrium/lib", dir / "opt/atrium/lib");
    ASSERT_EQ(::chmod((dir / "var/atrium").c_str(), 0), 0);
    ASSERT_EQ(::chmod((dir / "opt/atrium/plain.dat").c_str(), 0), 0);
    const fs::path refusing = dir / "var/atrium";
    const std::string group = groupOf(refusing);

    EXPECT_TRUE(asOrdinaryUser([&] {
        auto r = readAccessRefusal(dir / "opt/atrium/lib/Connect.dat");
        return r && r->folder == refusing && r->group == group;
    }));
    // A file that refuses by its own permissions.
    EXPECT_TRUE(asOrdinaryUser([&] {
        auto r = readAccessRefusal(dir / "opt/atrium/plain.dat");
        return r && r->folder == dir / "opt/atrium/plain.dat";
    }));
    // Missing for another reason: no refusal to tell.
    EXPECT_TRUE(asOrdinaryUser([&] { return !readAccessRefusal(dir / "opt/atrium/none.dat"); }));
    ASSERT_EQ(::chmod(refusing.c_str(), 0755), 0);
    ASSERT_EQ(::chmod((dir / "opt/atrium/plain.dat").c_str(), 0644), 0);
    EXPECT_TRUE(
        asOrdinaryUser([&] { return !readAccessRefusal(dir / "opt/atrium/lib/Connect.dat"); }));
}

}  // namespace
}  // namespace atrium
