// The server password verifiers made on the client: MariaDB's ed25519 key against the values
// the server's own ed25519_password() gives, the SCRAM-SHA-256 verifier checked by recomputing
// its keys from the password, and the statements around them.
#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <regex>
#include <vector>

#include "company/server_password.h"
#include "text/gbk.h"

using namespace atrium;

namespace {

// The values MariaDB 10.11's ed25519_password() gives for these passwords (UTF-8 bytes).
TEST(ServerPassword, Ed25519KeyIsTheOneTheServerComputes) {
    // Each pair is a password and the text the server returns for it. The cases include a quote,
    // the empty string and non-ASCII UTF-8.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"secret1", "ufODpvLnXYRulHxzDEjWEr8oRdhrTQvgPjgloQjsf8E"},
        {"it's", "prWeVo+2JUBFqE4O1V/pNuJ3tHP5VnSx4LU1fkjnk7w"},
        {"", "4LH+dBF+G5W2CKTyId8xR3SyDqZoQjUNUVNxx8aWbG4"},
        {"张伟的密码", "MjLIUlEcyR5P3a40fXzlnHpeX46G6CrlhuXAQkc6924"},
    };
    for (const auto& [password, key] : cases)
        EXPECT_EQ(ed25519PasswordKey(password), key) << password;
}

// Decoded bytes are never longer than their base64 text, so a buffer of text.size() is enough. It
// is cut down to the decoded length afterwards, and a decoding failure fails the test with the
// text shown.
std::vector<unsigned char> fromBase64(const std::string& text) {
    std::vector<unsigned char> bytes(text.size());
    size_t length = 0;
    EXPECT_EQ(sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr,
                                &length, nullptr, sodium_base64_VARIANT_ORIGINAL),
              0)
        << text;
    bytes.resize(length);
    return bytes;
}

using Digest = std::array<unsigned char, crypto_auth_hmacsha256_BYTES>;

// Uses libsodium's streaming HMAC, which takes a key of any length, including salted passwords of
// 32 bytes and raw password bytes.
Digest hmac(const unsigned char* key, size_t keyLength, const unsigned char* data, size_t length) {
    Digest out{};
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, key, keyLength);
    crypto_auth_hmacsha256_update(&state, data, length);
    crypto_auth_hmacsha256_final(&state, out.data());
    return out;
}

// StoredKey and ServerKey of a SCRAM-SHA-256 verifier (RFC 5802/7677), from the password.
std::pair<Digest, Digest> scramKeys(const std::string& password,
                                    const std::vector<unsigned char>& salt, int iterations) {
    // SaltedPassword is PBKDF2-HMAC-SHA256 for one block: U1 = HMAC(password, salt || INT(1)), and
    // each later U is the HMAC of the one before, all XORed together.
    const auto* pw = reinterpret_cast<const unsigned char*>(password.data());
    std::vector<unsigned char> first = salt;
    // INT(1) is the big-endian four-byte block index. One block is enough because SHA-256 output
    // already has the 32-byte key length.
    for (unsigned char b : {0, 0, 0, 1}) first.push_back(b);
    Digest u = hmac(pw, password.size(), first.data(), first.size()), salted = u;
    // Starts at 1 because U1 is already in salted.
    for (int i = 1; i < iterations; ++i) {
        u = hmac(pw, password.size(), u.data(), u.size());
        for (size_t k = 0; k < salted.size(); ++k) salted[k] ^= u[k];
    }
    // ClientKey = HMAC(salted, "Client Key") and StoredKey = SHA-256(ClientKey), while ServerKey =
    // HMAC(salted, "Server Key").
    const std::string clientText = "Client Key", serverText = "Server Key";
    Digest client =
        hmac(salted.data(), salted.size(),
             reinterpret_cast<const unsigned char*>(clientText.data()), clientText.size());
    Digest stored{};
    crypto_hash_sha256(stored.data(), client.data(), client.size());
    return {stored,
            hmac(salted.data(), salted.size(),
                 reinterpret_cast<const unsigned char*>(serverText.data()), serverText.size())};
}

// The verifier holds the keys of exactly this password, under a fresh salt each time.
TEST(ServerPassword, ScramVerifierHoldsTheKeysOfThePassword) {
    // libsodium has to be set up before any call; a repeated init returns 1, so any non-negative
    // value is success.
    ASSERT_GE(sodium_init(), 0);
    // The expected form is iterations:salt$StoredKey:ServerKey, with each of the last three in
    // standard base64.
    const std::regex form(
        R"(SCRAM-SHA-256\$(\d+):([A-Za-z0-9+/=]+)\$([A-Za-z0-9+/=]+):([A-Za-z0-9+/=]+))");
    for (const std::string password : {"secret1", "it's", "张伟的密码"}) {
        const std::string verifier = scramSha256Verifier(password);
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(verifier, parts, form)) << verifier;
        // The keys are rebuilt from the salt and iteration count the verifier itself carries.
        const auto [stored, server] =
            scramKeys(password, fromBase64(parts[2]), std::stoi(parts[1]));
        EXPECT_EQ(fromBase64(parts[3]), std::vector<unsigned char>(stored.begin(), stored.end()));
        EXPECT_EQ(fromBase64(parts[4]), std::vector<unsigned char>(server.begin(), server.end()));
        // A different password under the same salt and count must give a different StoredKey.
        const auto [otherStored, otherServer] =
            scramKeys(password + "x", fromBase64(parts[2]), std::stoi(parts[1]));
        EXPECT_NE(fromBase64(parts[3]),
                  std::vector<unsigned char>(otherStored.begin(), otherStored.end()));
        // Two verifiers for one password differ only because each draws a new salt.
        EXPECT_NE(scramSha256Verifier(password), verifier) << "the salt is fresh each time";
    }
}

// The statements carry the verifier of the password as the drivers send it (GBK), never the
// password; other kinds get nothing.
TEST(ServerPassword, StatementsCarryTheVerifierOfTheDriversBytes) {
    const std::string password = "张伟's pw";
    // The expected key is computed from the GBK bytes of the password, not from its UTF-8 text.
    const std::string key = ed25519PasswordKey(utf8ToGbk(password));
    // Kind 0 gives a MariaDB ed25519 clause, and kind 7 gives a PostgreSQL SCRAM verifier with
    // 4096 iterations.
    EXPECT_EQ(serverPasswordClause(0, "erp.zw", password),
              "IDENTIFIED VIA ed25519 USING '" + key + "'");
    EXPECT_EQ(ownPasswordStatement(0, "erp.zw", password), "SET PASSWORD = '" + key + "'");
    const std::regex pgClause(R"(PASSWORD 'SCRAM-SHA-256\$4096:[^']+')");
    EXPECT_TRUE(std::regex_match(serverPasswordClause(7, "erp.zw", password), pgClause));
    const std::string own = ownPasswordStatement(7, "erp.zw", password);
    EXPECT_EQ(own.rfind("ALTER ROLE CURRENT_USER PASSWORD 'SCRAM-SHA-256$", 0), 0u) << own;
    for (int kind : {0, 7}) {
        // The password's own text never appears in what is sent to the server.
        EXPECT_EQ(serverPasswordClause(kind, "erp.zw", password).find("'s pw"), std::string::npos);
        EXPECT_EQ(ownPasswordStatement(kind, "erp.zw", password).find("'s pw"), std::string::npos);
    }
    // Kinds 1 to 6 get no clause, no statement and no setup.
    for (int kind : {1, 2, 3, 4, 5, 6}) {
        EXPECT_EQ(serverPasswordClause(kind, "erp.zw", password), "") << kind;
        EXPECT_EQ(ownPasswordStatement(kind, "erp.zw", password), "") << kind;
        EXPECT_TRUE(passwordMethodSetupStatements(kind).empty()) << kind;
    }
    EXPECT_TRUE(passwordMethodSetupStatements(7).empty());
    // Only kind 0 needs a plugin installed before its clauses can be used.
    EXPECT_EQ(
        passwordMethodSetupStatements(0),
        std::vector<std::string>{"INSTALL PLUGIN IF NOT EXISTS ed25519 SONAME 'auth_ed25519'"});
}

TEST(ServerPassword, LoginNamesStayOneName) {
    // Kind 7 brackets the name and doubles ']'. Kind 0 single-quotes it, doubles the quote and
    // adds the '%' host, so the embedded characters cannot end the name.
    EXPECT_EQ(serverLoginName(7, "erp.o'k]x\""), "[erp.o'k]]x\"]");
    EXPECT_EQ(serverLoginName(0, "erp.o'k]x\""), "'erp.o''k]x\"'@'%'");
}

}  // namespace
