#include <gtest/gtest.h>
#include <signal.h>
#include <sodium.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "atrium_sdk.h"
#include "platform/sealed_file.h"
#include "support/temp_dir.h"

using namespace atrium;
using atrium::test::TempDir;

namespace {
const std::vector<SealedValue> kSample = {SealedValue::text("系统标题"),
                                          SealedValue::bytes(std::string("\x89PNG\0\x01", 6)),
                                          SealedValue::text(""), SealedValue::bytes("")};
}

TEST(SealedFile, RoundTripsValuesInOrder) {
    TempDir dir;
    ASSERT_TRUE(writeSealedFile(dir / "r.dat", kSample, "pw"));
    SealedFileRead r = readSealedFile(dir / "r.dat", "pw");
    ASSERT_EQ(r.status, SealedFileStatus::Ok);
    EXPECT_EQ(r.values, kSample);
}

TEST(SealedFile, MissingFileIsAnOpenFailure) {
    TempDir dir;
    EXPECT_EQ(readSealedFile(dir / "none.dat", "pw").status, SealedFileStatus::OpenFailed);
}

TEST(SealedFile, WrongPasswordDamageAndTruncationAreReadFailures) {
    TempDir dir;
    ASSERT_TRUE(writeSealedFile(dir / "r.dat", kSample, "pw"));
    const std::string image = test::readFile(dir / "r.dat");
    EXPECT_EQ(readSealedFile(dir / "r.dat", "other").status, SealedFileStatus::ReadFailed);
    EXPECT_EQ(readSealedFile(dir / "r.dat", "").status, SealedFileStatus::ReadFailed);

    for (size_t cut : {size_t(0), size_t(7), size_t(40), size_t(58), image.size() - 1}) {
        test::writeFile(dir / "cut.dat", image.substr(0, cut));
        EXPECT_EQ(readSealedFile(dir / "cut.dat", "pw").status, SealedFileStatus::ReadFailed)
            << cut;
    }
    // One flipped bit anywhere: in the header (authenticated too), the salt, or the payload.
    for (size_t at : {size_t(3), size_t(12), size_t(20), size_t(40), image.size() - 3}) {
        std::string damaged = image;
        damaged[at] ^= 0x04;
        test::writeFile(dir / "bad.dat", damaged);
        EXPECT_EQ(readSealedFile(dir / "bad.dat", "pw").status, SealedFileStatus::ReadFailed) << at;
    }
    test::writeFile(dir / "text.dat", "[erpkavel]\r\nconmain=0\r\n");
    EXPECT_EQ(readSealedFile(dir / "text.dat", "pw").status, SealedFileStatus::ReadFailed);
}

TEST(SealedFile, LayoutChecksKindsInOrder) {
    using K = SealedValue::Kind;
    EXPECT_TRUE(hasLayout(kSample, {K::Text, K::Bytes, K::Text, K::Bytes}));
    EXPECT_TRUE(hasLayout(kSample, {K::Text, K::Bytes}));
    EXPECT_FALSE(hasLayout(kSample, {K::Text, K::Text}));
    EXPECT_FALSE(hasLayout(kSample, {K::Text, K::Bytes, K::Text, K::Bytes, K::Text}));
}

TEST(SealedFile, RewriteKeepsSaltAndTakesFreshNonce) {
    TempDir dir;
    ASSERT_TRUE(writeSealedFile(dir / "r.dat", kSample, "pw"));
    std::string first = test::readFile(dir / "r.dat");
    const std::vector<SealedValue> changed = {SealedValue::text("另一个标题")};
    ASSERT_TRUE(writeSealedFile(dir / "r.dat", changed, "pw"));
    std::string second = test::readFile(dir / "r.dat");
    EXPECT_EQ(first.substr(18, 16), second.substr(18, 16));  // salt
    EXPECT_NE(first.substr(34, 24), second.substr(34, 24));  // nonce
    EXPECT_EQ(readSealedFile(dir / "r.dat", "pw").values, changed);
}

// Rewriting what the file holds already leaves it alone (the same inode, time and bytes); any
// difference, and a file that does not open with the password, is written.
TEST(SealedFile, RewriteWithTheSameValuesLeavesTheFileUntouched) {
    struct Case {
        const char* what;
        std::vector<SealedValue> values;
        const char* password;
        bool untouched;
    };
    const std::vector<Case> cases = {
        {"same values", kSample, "pw", true},
        {"one value changed",
         {kSample[0], kSample[1], SealedValue::text("x"), kSample[3]},
         "pw",
         false},
        {"a kind changed",
         {kSample[0], kSample[1], SealedValue::bytes(""), kSample[3]},
         "pw",
         false},
        {"one value more",
         {kSample[0], kSample[1], kSample[2], kSample[3], SealedValue::text("")},
         "pw",
         false},
        {"another password", kSample, "px", false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto path = dir / "r.dat";
        ASSERT_TRUE(writeSealedFile(path, kSample, "pw"));
        const std::string before = test::readFile(path);
        // Set back, so a rewrite within the clock's resolution would still show.
        const auto old = std::filesystem::last_write_time(path) - std::chrono::hours(1);
        std::filesystem::last_write_time(path, old);
        struct stat was {};
        ASSERT_EQ(stat(path.c_str(), &was), 0);

        ASSERT_TRUE(writeSealedFile(path, c.values, c.password)) << c.what;
        struct stat now {};
        ASSERT_EQ(stat(path.c_str(), &now), 0);
        EXPECT_EQ(now.st_ino == was.st_ino && std::filesystem::last_write_time(path) == old &&
                      test::readFile(path) == before,
                  c.untouched)
            << c.what;
        SealedFileRead r = readSealedFile(path, c.password);
        ASSERT_EQ(r.status, SealedFileStatus::Ok) << c.what;
        EXPECT_EQ(r.values, c.values) << c.what;
    }
}

// A writer killed at any moment leaves either the old or the new file, never a damaged one.
TEST(SealedFile, KilledWriterLeavesAReadableFile) {
    TempDir dir;
    const auto path = dir / "r.dat";
    const std::vector<SealedValue> oldValues = {SealedValue::text("old")};
    ASSERT_TRUE(writeSealedFile(path, oldValues, "pw"));
    const std::vector<SealedValue> newValues = {SealedValue::bytes(std::string(4 << 20, 'x'))};
    const std::vector<SealedValue> otherValues = {SealedValue::bytes(std::string(4 << 20, 'y'))};
    for (int round = 0; round < 5; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Two contents in turn: a rewrite with the values the file holds is no write at all.
            for (int i = 0;; ++i) writeSealedFile(path, i % 2 ? otherValues : newValues, "pw");
        }
        usleep(20000 + round * 7000);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        SealedFileRead r = readSealedFile(path, "pw");
        ASSERT_EQ(r.status, SealedFileStatus::Ok) << "round " << round;
        EXPECT_TRUE(r.values == oldValues || r.values == newValues || r.values == otherValues);
    }
}

TEST(SealedFile, SealedValuesOpenOnlyWithTheirPassword) {
    std::string sealed = sealValue("图片", "pw");
    EXPECT_EQ(openSealedValue(sealed, "pw"), "图片");
    EXPECT_EQ(openSealedValue(sealed, "px"), std::nullopt);
    EXPECT_EQ(openSealedValue(sealed.substr(0, sealed.size() - 1), "pw"), std::nullopt);
}

// A value sealed like another takes that one's salt, so both open with one key; a sibling that
// is no sealed value or asks for other limits leaves the process's own salt.
TEST(SealedFile, ValuesSealedLikeAnotherShareItsSalt) {
    const auto saltOf = [](const std::string& sealed) { return sealed.substr(18, 16); };
    std::string sibling = sealValue("check", "pw");
    for (size_t i = 18; i < 34; ++i) sibling[i] = static_cast<char>(sibling[i] ^ 0x5A);
    const std::string like = sealValueLike("图片", "pw", sibling);
    EXPECT_EQ(saltOf(like), saltOf(sibling));
    EXPECT_EQ(openSealedValue(like, "pw"), "图片");

    const std::string own = saltOf(sealValue("x", "pw"));
    EXPECT_NE(own, saltOf(sibling));
    std::string otherLimits = sibling;
    otherLimits[10] = 3;
    for (const std::string& odd : {std::string(), std::string("not sealed"), otherLimits}) {
        const std::string sealed = sealValueLike("图片", "pw", odd);
        EXPECT_EQ(saltOf(sealed), own);
        EXPECT_EQ(openSealedValue(sealed, "pw"), "图片");
    }
}

// The key the shell hands to components is the file's own: Argon2id over the password with the
// salt and limits of the file's header, and it opens the file's payload.
TEST(SealedFile, ExportedKeyIsTheFilesKey) {
    TempDir dir;
    ASSERT_TRUE(writeSealedFile(dir / "r.dat", kSample, "口令pw"));
    const std::string image = test::readFile(dir / "r.dat");
    const auto* header = reinterpret_cast<const unsigned char*>(image.data());
    uint32_t ops = 0, memKiB = 0;
    std::memcpy(&ops, header + 10, 4);  // little-endian, as this machine
    std::memcpy(&memKiB, header + 14, 4);
    const unsigned char* salt = header + 18;
    const std::string password = "口令pw";

    unsigned char shared[32] = {};
    ASSERT_EQ(atrium_sealed_file_key(password.data(), password.size(), salt, ops, memKiB, shared),
              0);
    ASSERT_GE(sodium_init(), 0);
    unsigned char own[32] = {};
    ASSERT_EQ(crypto_pwhash(own, sizeof own, password.data(), password.size(), salt, ops,
                            size_t(memKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13),
              0);
    EXPECT_EQ(std::memcmp(shared, own, sizeof own), 0);

    const size_t headerSize = 58;
    std::string payload(image.size() - headerSize, '\0');
    unsigned long long length = 0;
    ASSERT_EQ(
        crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(payload.data()), &length, nullptr, header + headerSize,
            image.size() - headerSize, header, headerSize, header + 34, shared),
        0);
    payload.resize(length);
    EXPECT_EQ(payload, encodeSealedValues(kSample));

    // A second password gives another key; what a file could not ask for gives none.
    unsigned char other[32] = {};
    ASSERT_EQ(atrium_sealed_file_key("pw", 2, salt, ops, memKiB, other), 0);
    EXPECT_NE(std::memcmp(shared, other, sizeof other), 0);
    EXPECT_EQ(atrium_sealed_file_key(nullptr, 0, salt, ops, memKiB, other), -1);
    EXPECT_EQ(atrium_sealed_file_key("pw", 2, nullptr, ops, memKiB, other), -1);
    EXPECT_EQ(atrium_sealed_file_key("pw", 2, salt, ops, memKiB, nullptr), -1);
    EXPECT_EQ(atrium_sealed_file_key("pw", 2, salt, 0, memKiB, other), -1);
    EXPECT_EQ(atrium_sealed_file_key("pw", 2, salt, ops, 1u << 30, other), -1);
}

// Readers on several threads, some asking for a key while another derives it ahead: every read
// opens with the right values, and another password still opens nothing. Deriving ahead for a
// missing file or one of another format does nothing.
TEST(SealedFile, KeysAreSharedBetweenThreads) {
    TempDir dir;
    const auto path = dir / "r.dat";
    ASSERT_TRUE(writeSealedFile(path, kSample, "另一个口令"));
    deriveSealedFileKey(dir / "missing.dat", "另一个口令");
    test::writeFile(dir / "text.dat", "[erpkavel]\r\n");
    deriveSealedFileKey(dir / "text.dat", "另一个口令");

    std::vector<SealedFileRead> reads(6);
    {
        std::vector<std::jthread> readers;
        readers.emplace_back([&] { deriveSealedFileKey(path, "另一个口令"); });
        for (SealedFileRead& r : reads)
            readers.emplace_back([&r, &path] { r = readSealedFile(path, "另一个口令"); });
    }
    for (const SealedFileRead& r : reads) {
        ASSERT_EQ(r.status, SealedFileStatus::Ok);
        EXPECT_EQ(r.values, kSample);
    }
    EXPECT_EQ(readSealedFile(path, "别的口令").status, SealedFileStatus::ReadFailed);
}
