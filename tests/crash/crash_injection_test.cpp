// Each writer runs in a child process that is killed with SIGKILL after a random delay, a few
// dozen to a few hundred times; after every kill the file must open and hold the old or the new
// content. The figures (kills per writer, files lost) are printed for the record.
#include <gtest/gtest.h>
#include <signal.h>
#include <sodium.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>

#include "company/connection_settings.h"
#include "company/error_log.h"
#include "company/module_file.h"
#include "platform/sealed_file.h"
#include "platform/table_file.h"
#include "support/demo_installation.h"
#include "support/temp_dir.h"

namespace atrium {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// The sealed and table files here use this password, except the error log, which is created with
// an empty one.
constexpr char kPassword[] = "crash-test-password";

// Forks `writeForever` (which never returns) `runs` times, kills it after a random delay of
// up to `maxDelay` and calls `check` after each kill. Returns how many kills hit a running
// writer.
int killRepeatedly(int runs, std::chrono::microseconds maxDelay,
                   const std::function<void(int run)>& writeForever,
                   const std::function<void()>& check) {
    // A fixed seed gives the same delays on each run of the test.
    std::mt19937 random(12345);
    std::uniform_int_distribution<long> delay(0, maxDelay.count());
    int kills = 0;
    // Stops early once a check has failed fatally.
    for (int run = 0; run < runs && !::testing::Test::HasFatalFailure(); ++run) {
        pid_t pid = fork();
        if (pid == 0) {
            writeForever(run);
            // _exit skips the exit handlers and stdio flushing the child inherited from the test
            // process; it is only reached if writeForever returns.
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kills += ::kill(pid, SIGKILL) == 0;
        int status = 0;
        // Reaping the child first ensures no write is still going on when the file is checked.
        waitpid(pid, &status, 0);
        check();
    }
    return kills;
}

void report(const char* writer, int kills, int lost) {
    std::printf("crash injection: %-14s %4d kills, %d files lost\n", writer, kills, lost);
}

TEST(CrashInjection, SealedFileRewrites) {
    TempDir dir;
    const fs::path file = dir / "systeminfo.dat";
    // a and b differ in text and size, and the rewrites alternate between them, so a read must
    // match one whole list exactly.
    const std::vector<SealedValue> a{SealedValue::text("old"),
                                     SealedValue::bytes(std::string(4000, 'a'))};
    const std::vector<SealedValue> b{SealedValue::text("new"),
                                     SealedValue::bytes(std::string(9000, 'b'))};
    ASSERT_TRUE(writeSealedFile(file, a, kPassword));
    int lost = 0;
    int kills = killRepeatedly(
        150, std::chrono::milliseconds(30),
        [&](int) {
            // i starts at 0, so the first rewrite puts b over the a already on disk.
            for (int i = 0;; ++i) writeSealedFile(file, i % 2 ? a : b, kPassword);
        },
        [&] {
            SealedFileRead r = readSealedFile(file, kPassword);
            bool ok = r.status == SealedFileStatus::Ok && (r.values == a || r.values == b);
            lost += !ok;
            EXPECT_TRUE(ok);
        });
    report("sealed file", kills, lost);
}

TEST(CrashInjection, ConnectionSettingsRewrites) {
    TempDir dir;
    // The connection settings live in lib/, which has to exist before the first write.
    fs::create_directories(dir / "lib");
    ConnectionSettings a, b;
    a.server = "server-a";
    b.server = "server-b";
    a.kindText = b.kindText = "7";
    ASSERT_TRUE(writeConnectionSettings(dir.path(), a));
    int lost = 0;
    int kills = killRepeatedly(
        150, std::chrono::milliseconds(30),
        [&](int) {
            for (int i = 0;; ++i) writeConnectionSettings(dir.path(), i % 2 ? a : b);
        },
        [&] {
            ConnectionFileRead read = readConnectionFile(dir.path());
            // An unreadable file counts as lost through the "<unreadable>" server name.
            std::string server = read.status == SealedFileStatus::Ok
                                     ? decipherConnectionSettings(dir.path(), read.ciphered).server
                                     : "<unreadable>";
            bool ok = server == "server-a" || server == "server-b";
            lost += !ok;
            EXPECT_TRUE(ok) << server;
        });
    report("Connect.dat", kills, lost);
}

TEST(CrashInjection, ModuleFileSaves) {
    TempDir dir;
    const fs::path file = dir / "my_soft_manager.dat";
    std::vector<ModuleFileRecord> a, b;
    // 3000 and 1000 records give the two versions different sizes and different first names.
    for (int i = 0; i < 3000; ++i) a.push_back({"模块" + std::to_string(i), std::to_string(i)});
    for (int i = 0; i < 1000; ++i) b.push_back({"新模块" + std::to_string(i), std::to_string(i)});
    ASSERT_TRUE(writeModuleFile(file, a));
    int lost = 0;
    int kills = killRepeatedly(
        100, std::chrono::milliseconds(60),
        [&](int) {
            for (int i = 0;; ++i) writeModuleFile(file, i % 2 ? a : b);
        },
        [&] {
            auto records = readModuleFile(file);
            // Besides the count, the first record name must belong to the version with that count.
            bool ok = records && (records->size() == a.size() || records->size() == b.size());
            if (ok)
                ok = records->front().name == (records->size() == a.size() ? "模块0" : "新模块0");
            lost += !ok;
            EXPECT_TRUE(ok) << (records ? records->size() : 0);
        });
    report("module file", kills, lost);
}

// Image caches and the error log only ever append: after a kill every record is whole and
// none that was there before is gone.
void checkAppendOnly(const char* name, const fs::path& file, const std::vector<TableField>& fields,
                     std::string_view password,
                     const std::function<void(const fs::path&, int)>& appendOne) {
    ASSERT_TRUE(TableFile::create(file, fields, password));
    // `seen` holds the record count found after the previous kill; a smaller count means appended
    // records were lost.
    std::int64_t seen = 0;
    int lost = 0;
    int kills = killRepeatedly(
        100, std::chrono::milliseconds(30),
        [&](int) {
            for (int i = 0;; ++i) appendOne(file, i);
        },
        [&] {
            TableFile table;
            bool ok = table.open(file, password) && table.recordCount() >= seen;
            if (ok) seen = table.recordCount();
            for (bool more = ok && table.first(); more; more = table.next())
                ok = table.read(1).has_value() && table.read(2).has_value() && ok;
            lost += !ok;
            EXPECT_TRUE(ok);
        });
    report(name, kills, lost);
}

TEST(CrashInjection, ImageCacheAppends) {
    TempDir dir;
    checkAppendOnly("image cache", dir / "kverpbutim.dat",
                    {{"工作台身份证", TableFieldKind::Text, 200},
                     {"通常图片", TableFieldKind::Bytes, 0},
                     {"点燃图片", TableFieldKind::Bytes, 0},
                     {"禁止图片", TableFieldKind::Bytes, 0}},
                    kPassword, [](const fs::path& file, int i) {
                        TableFile cache;
                        // Each append opens the cache anew; if that fails, the round writes
                        // nothing.
                        if (!cache.open(file, kPassword)) return;
                        // Each record's three images are 4096 copies of the byte i, and its first
                        // field is i as text.
                        std::string image(4096, static_cast<char>(i));
                        cache.append({std::to_string(i), image, image, image});
                    });
}

TEST(CrashInjection, ErrorLogAppends) {
    TempDir dir;
    fs::create_directories(dir / "lib");
    checkAppendOnly("error log", errorLogPath(dir.path()),
                    {{"帐号", TableFieldKind::Text, 200},
                     {"时间", TableFieldKind::DateTime, 0},
                     {"信息", TableFieldKind::Text, 0}},
                    {}, [&](const fs::path&, int i) {
                        // The file argument is unused: appendErrorLog takes the installation
                        // folder, while the check reads errorLogPath of that folder.
                        appendErrorLog(dir.path(), "manager", "插入失败 " + std::to_string(i));
                    });
}

// The real program: `atrium-admin passwd` rewrites Connect.dat and updates the account's hash.
TEST(CrashInjection, AdminPasswd) {
    // libsodium must be initialised before crypto_pwhash_str_verify is used below.
    ASSERT_EQ(sodium_init() >= 0, true);
    test::DemoInstallation demo;
    auto hashOf = [&] {
        // Reads the stored password hash of the account lina from the demo database through SQL.
        return demo.sql("select [密码散列] from system_password where [登陆名]='lina'");
    };
    std::mt19937 random(777);
    std::uniform_int_distribution<int> delay(0, 250);
    int kills = 0, lost = 0;
    for (int run = 0; run < 20; ++run) {
        const std::string before = hashOf();
        // Alternating passwords let a finished run be told apart from the one before.
        const std::string password = run % 2 ? "alpha-pass" : "beta-pass";
        {
            test::BackgroundProcess passwd(test::stagedProgram("atrium-admin"),
                                           {"passwd", demo.dir().string(), "lina", password});
            std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
            // Counts the runs in which the program was still running when it was killed.
            kills += passwd.running();
            passwd.kill();
        }
        ConnectionFileRead settings = readConnectionFile(demo.dir());
        // Trailing newlines from the query output are stripped before the hash is compared or
        // verified.
        std::string after = hashOf();
        while (!after.empty() && (after.back() == '\n' || after.back() == '\r')) after.pop_back();
        // A run passes if Connect.dat still reads and the hash either equals the one before (with
        // or without its newline) or verifies against the new password.
        bool ok = settings.status == SealedFileStatus::Ok &&
                  (after + "\n" == before || after == before ||
                   crypto_pwhash_str_verify(after.c_str(), password.c_str(), password.size()) == 0);
        lost += !ok;
        EXPECT_TRUE(ok) << after;
    }
    report("admin passwd", kills, lost);
}

}  // namespace
}  // namespace atrium
