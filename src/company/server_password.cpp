#include "company/server_password.h"

#include <libpq-fe.h>
#include <sodium.h>

#include <array>
#include <memory>

#include "db/sql_text.h"
#include "text/gbk.h"

namespace atrium {
namespace {

constexpr int kPostgreSqlKind = 7;
constexpr int kMariaDbKind = 0;

// The verifier of `password` for `kind`, "" for other kinds or when it cannot be computed. The
// drivers receive the connection string, and so the password, in GBK (db/connection_string_text.h)
// and sign in with those bytes: the verifier is made of the same bytes.
std::string verifierFor(int kind, const std::string& password) {
    if (kind == kPostgreSqlKind) return scramSha256Verifier(utf8ToGbk(password));
    if (kind == kMariaDbKind) return ed25519PasswordKey(utf8ToGbk(password));
    return "";
}

}  // namespace

std::string scramSha256Verifier(const std::string& password) {
    // libpq makes the verifier only for a connection object (it keeps the iteration count
    // there) and refuses a null one. A connection whose options it cannot parse is such an
    // object that never reaches a server: libpq stops at the unknown option before it reads
    // the environment or a service file, opens no socket and only marks it failed. With the
    // method named, the verifier asks the connection nothing else.
    std::unique_ptr<PGconn, decltype(&PQfinish)> offline(PQconnectStart("atrium_offline=1"),
                                                         &PQfinish);
    if (!offline) return "";
    char* made = PQencryptPasswordConn(offline.get(), password.c_str(), "", "scram-sha-256");
    if (made == nullptr) return "";
    std::string verifier = made;
    PQfreemem(made);
    return verifier;
}

std::string ed25519PasswordKey(const std::string& password) {
    static const bool ready = sodium_init() >= 0;
    if (!ready) return "";
    // MariaDB's ed25519 method takes the password as the key's seed: the secret scalar is the
    // clamped first half of SHA-512(password), the stored value the point it gives.
    std::array<unsigned char, crypto_hash_sha512_BYTES> digest{};
    crypto_hash_sha512(digest.data(), reinterpret_cast<const unsigned char*>(password.data()),
                       password.size());
    digest[0] &= 248;
    digest[31] &= 63;
    digest[31] |= 64;
    std::array<unsigned char, crypto_scalarmult_ed25519_BYTES> key{};
    const bool made = crypto_scalarmult_ed25519_base_noclamp(key.data(), digest.data()) == 0;
    sodium_memzero(digest.data(), digest.size());
    if (!made) return "";
    constexpr int variant = sodium_base64_VARIANT_ORIGINAL_NO_PADDING;
    std::string text(sodium_base64_ENCODED_LEN(key.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), key.data(), key.size(), variant);
    text.resize(text.find('\0'));
    return text;
}

std::string serverPasswordClause(int kind, const std::string& /*login*/,
                                 const std::string& password) {
    const std::string verifier = verifierFor(kind, password);
    if (verifier.empty()) return "";
    if (kind == kPostgreSqlKind) return "PASSWORD '" + sqlQuote(verifier) + "'";
    return "IDENTIFIED VIA ed25519 USING '" + sqlQuote(verifier) + "'";
}

std::string ownPasswordStatement(int kind, const std::string& /*login*/,
                                 const std::string& newPassword) {
    const std::string verifier = verifierFor(kind, newPassword);
    if (verifier.empty()) return "";
    if (kind == kPostgreSqlKind)
        return "ALTER ROLE CURRENT_USER PASSWORD '" + sqlQuote(verifier) + "'";
    return "SET PASSWORD = '" + sqlQuote(verifier) + "'";
}

std::vector<std::string> passwordMethodSetupStatements(int kind) {
    if (kind == kMariaDbKind) return {"INSTALL PLUGIN IF NOT EXISTS ed25519 SONAME 'auth_ed25519'"};
    return {};
}

std::string serverLoginName(int kind, const std::string& login) {
    if (kind == kPostgreSqlKind) {
        std::string bracketed = "[";
        for (char c : login) {
            bracketed += c;
            if (c == ']') bracketed += ']';
        }
        return bracketed + "]";
    }
    return "'" + sqlQuote(login) + "'@'%'";
}

}  // namespace atrium
