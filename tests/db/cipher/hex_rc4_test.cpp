#include <gtest/gtest.h>

#include "db/cipher/hex_rc4.h"

using namespace atrium;

namespace {
const std::string kStorageKey = "pux8364@wek73019248pux8364";

// Known answers worked out step by step from the key schedule and keystream (positions counted
// from 1). With key "k" the first four keystream bytes are BD 74 6F 5B.
struct Vector {
    std::string plain, key, cipher;
};
const Vector kVectors[] = {
    {"", "k", ""},
    {"A", "k", "FC,"},
    {std::string(4, '\0'), "k", "BD,74,6F,5B,"},
    {"abc", "key", "B8,1A,21,"},
    {"localhost", kStorageKey, "86,EB,0A,F5,BB,28,A8,A3,A5,"},
};
}  // namespace

TEST(HexRc4, KnownAnswers) {
    for (const auto& v : kVectors) {
        EXPECT_EQ(hexRc4EncryptBytes(v.plain, v.key), v.cipher) << v.key;
        if (v.plain.find('\0') == std::string::npos) {
            EXPECT_EQ(hexRc4DecryptBytes(v.cipher, v.key), v.plain);
        }
    }
}

TEST(HexRc4, TextLevelWorksOnGbkBytes) {
    // "数据库" is CA FD BE DD BF E2 in GBK.
    EXPECT_EQ(hexRc4Encrypt("数据库", kStorageKey), "20,79,D7,49,68,A2,");
    EXPECT_EQ(hexRc4Decrypt("20,79,D7,49,68,A2,", kStorageKey), "数据库");
}

TEST(HexRc4, DecipherReadsLooseHexForms) {
    for (const char* cipher : {"FC,", "FC", "F,C,", ",,FC,,", "fc,", "fC"})
        EXPECT_EQ(hexRc4DecryptBytes(cipher, "k"), "A") << cipher;
}

TEST(HexRc4, OddLengthAndNonHexPieces) {
    // Odd length: the last digit is a piece of its own. "C" = 0x0C; 0x0C ^ 0xBD = 0xB1.
    EXPECT_EQ(hexRc4DecryptBytes("C", "k"), "\xB1");
    EXPECT_EQ(hexRc4DecryptBytes("FC,C", "k"), "A\x78");  // 0x0C ^ 0x74
    // A piece starting with a non-hex character reads as 0: 0 ^ 0xBD.
    EXPECT_EQ(hexRc4DecryptBytes("ZZ", "k"), "\xBD");
    EXPECT_EQ(hexRc4DecryptBytes(" 1", "k"), "\xBD");
    EXPECT_EQ(hexRc4DecryptBytes("-1", "k"), "\xBD");
    // One hex digit followed by another character reads as that digit: 0x0F ^ 0xBD.
    EXPECT_EQ(hexRc4DecryptBytes("FG", "k"), "\xB2");
}

TEST(HexRc4, ZeroByteEndsTheText) {
    // FC -> 'A'; 74 ^ 74 -> 0; the zero and everything after it are dropped.
    EXPECT_EQ(hexRc4DecryptBytes("FC,74,6F,", "k"), "A");
    EXPECT_EQ(hexRc4DecryptBytes("BD,", "k"), "");
}

TEST(HexRc4, RoundTripsAndReEnciphersIdentically) {
    const std::string texts[] = {"", "x", "DRIVER={SQLite3};Database=/tmp/a.db;",
                                 "服务器 192.168.0.1", std::string(1000, 'z')};
    for (const auto& t : texts) {
        std::string c = hexRc4Encrypt(t, kStorageKey);
        EXPECT_EQ(c.size() % 3, 0u);
        EXPECT_EQ(hexRc4Decrypt(c, kStorageKey), t);
        EXPECT_EQ(hexRc4Encrypt(hexRc4Decrypt(c, kStorageKey), kStorageKey), c);
        EXPECT_EQ(hexRc4Encrypt(t, kStorageKey), c);  // deterministic
    }
}

TEST(HexRc4, KeyRepeatsAndStopsAt256Bytes) {
    const std::string key256(256, 'q');
    EXPECT_EQ(hexRc4EncryptBytes("secret", std::string(1, 'q')),
              hexRc4EncryptBytes("secret", key256));
    std::string longA = key256 + "AAAA", longB = key256 + "BBBBBBBB";
    EXPECT_EQ(hexRc4EncryptBytes("secret", longA), hexRc4EncryptBytes("secret", longB));
    EXPECT_NE(hexRc4EncryptBytes("secret", "q"), hexRc4EncryptBytes("secret", "r"));
}
