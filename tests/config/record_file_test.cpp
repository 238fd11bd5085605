/*
 * Tests the record file layer. writeRecordFile seals an ordered list of text and bytes values
 * under a password into one file. readRecordFile returns the values, or a status that tells a
 * missing file (OpenFailed) from every other failure (ReadFailed). The offsets used here follow
 * the written layout: a 16-byte salt at 18 and a 24-byte nonce at 34, which ends at 58. Further
 * tests cover prefix layout checks, rewrites, a writer killed mid-write, and single sealed values.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/record_file.h"
#include "support/temp_dir.h"

using namespace atrium;
using atrium::test::TempDir;

namespace {
// Covers the edge cases: non-ASCII text, bytes with an embedded NUL (length 6 is given so the
// string is not cut at the \0), and empty values of both kinds.
const std::vector<RecordValue> kSample = {RecordValue::text("系统标题"),
                                          RecordValue::bytes(std::string("\x89PNG\0\x01", 6)),
                                          RecordValue::text(""), RecordValue::bytes("")};
}

TEST(RecordFile, RoundTripsValuesInOrder) {
    TempDir dir;
    ASSERT_TRUE(writeRecordFile(dir / "r.dat", kSample, "pw"));
    RecordReadResult r = readRecordFile(dir / "r.dat", "pw");
    ASSERT_EQ(r.status, RecordStatus::Ok);
    // Values compare by kind and content, in order.
    EXPECT_EQ(r.values, kSample);
}

TEST(RecordFile, MissingFileIsAnOpenFailure) {
    TempDir dir;
    // A missing file is an open failure, not a read failure.
    EXPECT_EQ(readRecordFile(dir / "none.dat", "pw").status, RecordStatus::OpenFailed);
}

TEST(RecordFile, WrongPasswordDamageAndTruncationAreReadFailures) {
    TempDir dir;
    ASSERT_TRUE(writeRecordFile(dir / "r.dat", kSample, "pw"));
    const std::string image = test::readFile(dir / "r.dat");
    EXPECT_EQ(readRecordFile(dir / "r.dat", "other").status, RecordStatus::ReadFailed);
    // An empty password is not special; it fails like any other wrong one.
    EXPECT_EQ(readRecordFile(dir / "r.dat", "").status, RecordStatus::ReadFailed);

    // Cuts: an empty file, inside the first 18 bytes, inside the nonce (34–57), right at its end
    // at 58, and one byte short of the whole.
    for (size_t cut : {size_t(0), size_t(7), size_t(40), size_t(58), image.size() - 1}) {
        test::writeFile(dir / "cut.dat", image.substr(0, cut));
        EXPECT_EQ(readRecordFile(dir / "cut.dat", "pw").status, RecordStatus::ReadFailed) << cut;
    }
    // One flipped bit anywhere: in the header (authenticated too), the salt, or the payload.
    for (size_t at : {size_t(3), size_t(12), size_t(20), size_t(40), image.size() - 3}) {
        std::string damaged = image;
        // Flips bit 2 of one byte: 3 and 12 lie before the salt, 20 in the salt, 40 in the nonce
        // and size-3 in the payload.
        damaged[at] ^= 0x04;
        test::writeFile(dir / "bad.dat", damaged);
        EXPECT_EQ(readRecordFile(dir / "bad.dat", "pw").status, RecordStatus::ReadFailed) << at;
    }
    // A text file that opens but is no record file is a read failure as well.
    test::writeFile(dir / "text.dat", "[erpkavel]\r\nconmain=0\r\n");
    EXPECT_EQ(readRecordFile(dir / "text.dat", "pw").status, RecordStatus::ReadFailed);
}

TEST(RecordFile, LayoutChecksKindsInOrder) {
    using K = RecordValue::Kind;
    EXPECT_TRUE(hasLayout(kSample, {K::Text, K::Bytes, K::Text, K::Bytes}));
    // A layout checks only the leading values: a shorter matching list passes, a longer one fails.
    EXPECT_TRUE(hasLayout(kSample, {K::Text, K::Bytes}));
    EXPECT_FALSE(hasLayout(kSample, {K::Text, K::Text}));
    EXPECT_FALSE(hasLayout(kSample, {K::Text, K::Bytes, K::Text, K::Bytes, K::Text}));
}

TEST(RecordFile, RewriteKeepsSaltAndTakesFreshNonce) {
    TempDir dir;
    ASSERT_TRUE(writeRecordFile(dir / "r.dat", kSample, "pw"));
    std::string first = test::readFile(dir / "r.dat");
    ASSERT_TRUE(writeRecordFile(dir / "r.dat", kSample, "pw"));
    std::string second = test::readFile(dir / "r.dat");
    // The same password keeps the 16 salt bytes at 18, while the 24 nonce bytes at 34 change on
    // each write.
    EXPECT_EQ(first.substr(18, 16), second.substr(18, 16));  // salt
    EXPECT_NE(first.substr(34, 24), second.substr(34, 24));  // nonce
    EXPECT_EQ(readRecordFile(dir / "r.dat", "pw").values, kSample);
}

// A writer killed at any moment leaves either the old or the new file, never a damaged one.
TEST(RecordFile, KilledWriterLeavesAReadableFile) {
    TempDir dir;
    const auto path = dir / "r.dat";
    const std::vector<RecordValue> oldValues = {RecordValue::text("old")};
    ASSERT_TRUE(writeRecordFile(path, oldValues, "pw"));
    // 4 << 20 bytes is 4 MiB, so a write takes long enough for kills to land inside it.
    const std::vector<RecordValue> newValues = {RecordValue::bytes(std::string(4 << 20, 'x'))};
    for (int round = 0; round < 5; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child rewrites forever and is only stopped by SIGKILL.
            for (;;) writeRecordFile(path, newValues, "pw");
        }
        // The delay grows by 7 ms each round, from 20 ms to 48 ms, so the kills hit different
        // points of a write.
        usleep(20000 + round * 7000);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        RecordReadResult r = readRecordFile(path, "pw");
        ASSERT_EQ(r.status, RecordStatus::Ok) << "round " << round;
        EXPECT_TRUE(r.values == oldValues || r.values == newValues);
    }
}

TEST(RecordFile, SealedValuesOpenOnlyWithTheirPassword) {
    std::string sealed = sealValue("图片", "pw");
    EXPECT_EQ(openSealedValue(sealed, "pw"), "图片");
    EXPECT_EQ(openSealedValue(sealed, "px"), std::nullopt);
    // Dropping the last byte is enough to make opening fail.
    EXPECT_EQ(openSealedValue(sealed.substr(0, sealed.size() - 1), "pw"), std::nullopt);
}
