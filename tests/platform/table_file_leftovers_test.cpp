// What a process that died or still runs left beside a table file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/table_file.h"
#include "support/temp_dir.h"
#include "table_file_fixtures.h"

using namespace atrium;
using namespace atrium::test;

TEST(TableFile, WhatAKilledProcessWroteIsKept) {
    TempDir dir;
    const auto file = dir / "errorlog.dat";
    ASSERT_TRUE(TableFile::create(file, kErrorLogFields));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child writes and dies without closing anything.
        TableFile table;
        bool ok = table.open(file) && table.append({"张三", "2024-03-05 07:08:09", "第一条"}) &&
                  table.append({"李四", "2024-03-05 07:08:10", "第二条"});
        if (ok) ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child could not write";
    TableFile table;
    ASSERT_TRUE(table.open(file));
    const std::vector<std::vector<std::string>> expected = {
        {"张三", "2024-03-05 07:08:09", "第一条"}, {"李四", "2024-03-05 07:08:10", "第二条"}};
    EXPECT_EQ(allRecords(table), expected);
}

// A process that died while creating a file leaves "<file>.new-PID" and its journal; the next
// create or open of that file removes them, and only them: a living process may still be at
// work on its own.
TEST(TableFile, CreationLeftoversOfDeadProcessesAreRemoved) {
    pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const std::string gone = std::to_string(dead);
    const std::string living = "1";  // init lives as long as the machine

    for (const bool fileExists : {false, true}) {
        SCOPED_TRACE(fileExists ? "open" : "create");
        TempDir dir;
        const auto file = dir / "kverpbutim.dat";
        if (fileExists) {
            ASSERT_TRUE(TableFile::create(file, kImageFields));
        }
        const std::vector<std::string> removed = {"kverpbutim.dat.new-" + gone,
                                                  "kverpbutim.dat.new-" + gone + "-journal"};
        const std::vector<std::string> kept = {
            "kverpbutim.dat.new-" + living, "kverpbutim.dat.new-" + living + "-journal",
            "kvliubutim.dat.new-" + gone,   "kverpbutim.dat.new-" + gone + "x",
            "kverpbutim.dat.new-",          "kverpbutim.dat.tmp-" + gone};
        for (const auto& name : removed) writeFile(dir / name, "partial");
        for (const auto& name : kept) writeFile(dir / name, "partial");

        if (fileExists) {
            TableFile table;
            ASSERT_TRUE(table.open(file));
        } else {
            ASSERT_TRUE(TableFile::create(file, kImageFields));
        }
        for (const auto& name : removed) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
        for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    }
}

// A process of another user that lives on may be creating the file still, although this one
// may not signal it: its leftovers stay. As root, the check runs in a child that became an
// ordinary user, and the other user's process is the test itself; otherwise it is any process
// of another user.
TEST(TableFile, CreationLeftoversOfAnotherUsersLivingProcessAreKept) {
    constexpr uid_t kNobody = 65534;
    std::optional<pid_t> other;
    if (::geteuid() == 0) {
        other = ::getpid();
    } else {
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            struct stat st {};
            if (name.find_first_not_of("0123456789") == std::string::npos &&
                ::stat(entry.path().c_str(), &st) == 0 && st.st_uid != ::geteuid()) {
                other = static_cast<pid_t>(std::stol(name));
                break;
            }
        }
    }
    if (!other) GTEST_SKIP() << "no process of another user to name";
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const auto file = dir / "kverpbutim.dat";
    ASSERT_TRUE(TableFile::create(file, kImageFields));
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    const std::vector<std::string> leftovers = {
        "kverpbutim.dat.new-" + std::to_string(*other),
        "kverpbutim.dat.new-" + std::to_string(*other) + "-journal"};
    for (const auto& name : leftovers) writeFile(dir / name, "partial");
    // The open (or a create beside it) as the user who may not signal the other process.
    const auto openAsTheUser = [&] {
        TableFile table;
        return table.open(file) && !TableFile::create(file, kImageFields);
    };
    if (::geteuid() == 0) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ::_exit(::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && openAsTheUser() ? 0 : 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not open";
    } else {
        ASSERT_TRUE(openAsTheUser());
    }
    for (const auto& name : leftovers) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
}

// A new file gets the folder's own restrictive mode: the owner reads and writes, the group as
// the folder lets it, others nothing, whatever the process's umask.
