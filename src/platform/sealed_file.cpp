#include "platform/sealed_file.h"

#include <dlfcn.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>

#include "atrium_sdk.h"
#include "platform/atomic_file.h"

namespace atrium {
namespace {

constexpr char kMagic[8] = {'A', 'T', 'R', 'I', 'U', 'M', 'R', 'F'};
constexpr uint8_t kVersion = 1;
constexpr uint8_t kAlgorithm = 1;
constexpr size_t kSaltSize = crypto_pwhash_SALTBYTES;                        // 16
constexpr size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;  // 24
constexpr size_t kKeySize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;     // 32
constexpr size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;       // 16
constexpr size_t kHeaderSize = 8 + 1 + 1 + 4 + 4 + kSaltSize + kNonceSize;   // 58
// The key derivation is deliberately moderate: the files are read at every start and the
// derived key is cached per salt, so only the first read of a file pays for it.
constexpr uint32_t kOpsLimit = 2;
constexpr uint32_t kMemLimitKiB = 8 * 1024;
// Bounds accepted from a file's header, so a crafted file cannot demand unbounded work.
constexpr uint32_t kMaxOpsLimit = 16;
constexpr uint32_t kMaxMemLimitKiB = 256 * 1024;

using Key = std::array<unsigned char, kKeySize>;
using Salt = std::array<unsigned char, kSaltSize>;

void ensureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t getU32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Derived keys by (password, salt, limits); deriving is the slow part of every read. This
// copy's own cache, without asking the host. Threads deriving different keys do so side by side;
// a thread that asks for a key being derived waits for it instead of deriving it again.
std::optional<Key> deriveKeyHere(std::string_view password, const Salt& salt, uint32_t ops,
                                 uint32_t memKiB) {
    using Id = std::tuple<std::string, Salt, uint32_t, uint32_t>;
    static std::mutex mutex;
    static std::map<Id, std::shared_future<std::optional<Key>>> cache;
    const Id id = std::make_tuple(std::string(password), salt, ops, memKiB);
    std::promise<std::optional<Key>> promise;
    std::shared_future<std::optional<Key>> derived;
    {
        std::lock_guard lock(mutex);
        auto [it, added] = cache.try_emplace(id);
        if (!added) {
            derived = it->second;
        } else {
            it->second = promise.get_future().share();
        }
    }
    if (derived.valid()) return derived.get();
    Key key;
    const bool ok =
        crypto_pwhash(key.data(), key.size(), password.data(), password.size(), salt.data(), ops,
                      size_t(memKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13) == 0;
    if (!ok) {
        // Out of memory: the next reader tries again.
        std::lock_guard lock(mutex);
        cache.erase(id);
    }
    promise.set_value(ok ? std::optional<Key>(key) : std::nullopt);
    return ok ? std::optional<Key>(key) : std::nullopt;
}

// The shell's key cache, when this code runs in a library the shell loaded (the login
// component keeps its own copy of this file): the same files are read by both, so each key is
// derived once per process. Nothing in the shell itself and in programs that do not export it.
decltype(&atrium_sealed_file_key) hostKeyFunction() {
    static const auto host = [] {
        auto found = reinterpret_cast<decltype(&atrium_sealed_file_key)>(
            dlsym(RTLD_DEFAULT, "atrium_sealed_file_key"));
        return found == &atrium_sealed_file_key ? nullptr : found;
    }();
    return host;
}

std::optional<Key> deriveKey(std::string_view password, const Salt& salt, uint32_t ops,
                             uint32_t memKiB) {
    if (auto* host = hostKeyFunction()) {
        Key key;
        if (host(password.data(), password.size(), salt.data(), ops, memKiB, key.data()) != 0)
            return std::nullopt;
        return key;
    }
    return deriveKeyHere(password, salt, ops, memKiB);
}

Salt randomSalt() {
    Salt salt;
    randombytes_buf(salt.data(), salt.size());
    return salt;
}

// Seals `payload` into a complete file image (header + ciphertext).
std::string seal(std::string_view payload, std::string_view password, const Salt& salt) {
    ensureSodium();
    auto key = deriveKey(password, salt, kOpsLimit, kMemLimitKiB);
    if (!key) throw std::runtime_error("key derivation failed");
    std::string out(kMagic, sizeof kMagic);
    out += static_cast<char>(kVersion);
    out += static_cast<char>(kAlgorithm);
    putU32(out, kOpsLimit);
    putU32(out, kMemLimitKiB);
    out.append(reinterpret_cast<const char*>(salt.data()), salt.size());
    std::array<unsigned char, kNonceSize> nonce;
    randombytes_buf(nonce.data(), nonce.size());
    out.append(reinterpret_cast<const char*>(nonce.data()), nonce.size());
    std::string sealed(payload.size() + kTagSize, '\0');
    unsigned long long sealedLen = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        reinterpret_cast<unsigned char*>(sealed.data()), &sealedLen,
        reinterpret_cast<const unsigned char*>(payload.data()), payload.size(),
        reinterpret_cast<const unsigned char*>(out.data()), kHeaderSize, nullptr, nonce.data(),
        key->data());
    sealed.resize(sealedLen);
    return out + sealed;
}

// Limits a file's header may ask for.
bool acceptableLimits(uint32_t ops, uint32_t memKiB) {
    return ops >= crypto_pwhash_OPSLIMIT_MIN && ops <= kMaxOpsLimit && memKiB >= 8 &&
           memKiB <= kMaxMemLimitKiB;
}

// The key-derivation part of a file's header; nothing when the image is no sealed file of a
// known format or asks for limits outside the bounds.
struct Header {
    uint32_t ops = 0, memKiB = 0;
    Salt salt;
};

std::optional<Header> readHeader(std::string_view image) {
    if (image.size() < kHeaderSize + kTagSize) return std::nullopt;
    auto p = reinterpret_cast<const unsigned char*>(image.data());
    if (std::memcmp(p, kMagic, sizeof kMagic) != 0 || p[8] != kVersion || p[9] != kAlgorithm)
        return std::nullopt;
    Header header;
    header.ops = getU32(p + 10);
    header.memKiB = getU32(p + 14);
    if (!acceptableLimits(header.ops, header.memKiB)) return std::nullopt;
    std::memcpy(header.salt.data(), p + 18, kSaltSize);
    return header;
}

struct Opened {
    std::string payload;
    Salt salt;
};

std::optional<Opened> open(std::string_view image, std::string_view password) {
    ensureSodium();
    const std::optional<Header> header = readHeader(image);
    if (!header) return std::nullopt;
    auto p = reinterpret_cast<const unsigned char*>(image.data());
    Opened result;
    result.salt = header->salt;
    const unsigned char* nonce = p + 18 + kSaltSize;
    auto key = deriveKey(password, header->salt, header->ops, header->memKiB);
    if (!key) return std::nullopt;
    std::string_view sealed = image.substr(kHeaderSize);
    result.payload.resize(sealed.size() - kTagSize);
    unsigned long long len = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(result.payload.data()), &len, nullptr,
            reinterpret_cast<const unsigned char*>(sealed.data()), sealed.size(), p, kHeaderSize,
            nonce, key->data()) != 0)
        return std::nullopt;
    result.payload.resize(len);
    return result;
}

std::optional<std::vector<SealedValue>> decodeValues(std::string_view payload) {
    auto p = reinterpret_cast<const unsigned char*>(payload.data());
    size_t at = 0, size = payload.size();
    if (size < 4) return std::nullopt;
    uint32_t count = getU32(p);
    at = 4;
    std::vector<SealedValue> values;
    for (uint32_t n = 0; n < count; ++n) {
        if (size - at < 5) return std::nullopt;
        uint8_t kind = p[at];
        uint32_t len = getU32(p + at + 1);
        at += 5;
        if (kind != 1 && kind != 2) return std::nullopt;
        if (size - at < len) return std::nullopt;
        values.push_back(
            {static_cast<SealedValue::Kind>(kind), std::string(payload.substr(at, len))});
        at += len;
    }
    if (at != size) return std::nullopt;
    return values;
}

// The salt of the sealed file at `path` and its payload when it opens with the password.
struct Existing {
    std::optional<Salt> salt;
    std::optional<std::string> payload;
};

Existing existingFile(const std::filesystem::path& path, std::string_view password) {
    Existing existing;
    auto image = readWholeFile(path);
    if (!image || image->size() < kHeaderSize ||
        std::memcmp(image->data(), kMagic, sizeof kMagic) != 0)
        return existing;
    Salt salt;
    std::memcpy(salt.data(), image->data() + 18, kSaltSize);
    existing.salt = salt;
    // Its key is the one sealing the new content needs, so opening it costs next to nothing.
    if (auto opened = open(*image, password)) existing.payload = std::move(opened->payload);
    return existing;
}

}  // namespace

void deriveSealedFileKey(const std::filesystem::path& path, std::string_view password) {
    if (auto image = readWholeFile(path)) deriveSealedValueKey(*image, password);
}

void deriveSealedValueKey(std::string_view sealed, std::string_view password) {
    if (sodium_init() < 0) return;
    if (const std::optional<Header> header = readHeader(sealed))
        deriveKey(password, header->salt, header->ops, header->memKiB);
}

SealedFileRead readSealedFile(const std::filesystem::path& path, std::string_view password) {
    SealedFileRead result;
    auto image = readWholeFile(path);
    if (!image) return result;
    result.status = SealedFileStatus::ReadFailed;
    auto opened = open(*image, password);
    if (!opened) return result;
    auto values = decodeValues(opened->payload);
    if (!values) return result;
    result.status = SealedFileStatus::Ok;
    result.values = std::move(*values);
    return result;
}

std::string encodeSealedValues(const std::vector<SealedValue>& values) {
    std::string out;
    putU32(out, static_cast<uint32_t>(values.size()));
    for (const auto& v : values) {
        out += static_cast<char>(v.kind);
        putU32(out, static_cast<uint32_t>(v.data.size()));
        out += v.data;
    }
    return out;
}

bool hasLayout(const std::vector<SealedValue>& values,
               const std::vector<SealedValue::Kind>& kinds) {
    if (values.size() < kinds.size()) return false;
    for (size_t i = 0; i < kinds.size(); ++i)
        if (values[i].kind != kinds[i]) return false;
    return true;
}

bool writeSealedFile(const std::filesystem::path& path, const std::vector<SealedValue>& values,
                     std::string_view password) {
    ensureSodium();
    const std::string payload = encodeSealedValues(values);
    const Existing existing = existingFile(path, password);
    // A file that holds these values already is left as it is: nothing to lose, no disk write.
    if (existing.payload == payload) return true;
    return writeFileAtomically(path, seal(payload, password, existing.salt.value_or(randomSalt())));
}

std::string sealValue(std::string_view plain, std::string_view password) {
    ensureSodium();
    // One salt per process and password keeps sealing many fields down to one derivation.
    static std::mutex mutex;
    static std::map<std::string, Salt> salts;
    Salt salt;
    {
        std::lock_guard lock(mutex);
        auto [it, added] = salts.try_emplace(std::string(password));
        if (added) it->second = randomSalt();
        salt = it->second;
    }
    return seal(plain, password, salt);
}

std::string sealValueLike(std::string_view plain, std::string_view password,
                          std::string_view sibling) {
    const std::optional<Header> header = readHeader(sibling);
    if (!header || header->ops != kOpsLimit || header->memKiB != kMemLimitKiB)
        return sealValue(plain, password);
    ensureSodium();
    return seal(plain, password, header->salt);
}

std::optional<std::string> openSealedValue(std::string_view sealed, std::string_view password) {
    auto opened = open(sealed, password);
    if (!opened) return std::nullopt;
    return std::move(opened->payload);
}

}  // namespace atrium

// Exported from the shell's executable for the components; see sdk/atrium_sdk.h.
extern "C" __attribute__((visibility("default"))) int atrium_sealed_file_key(
    const char* password, size_t passwordLength, const unsigned char* salt, uint32_t opsLimit,
    uint32_t memLimitKiB, unsigned char* key) {
    if (password == nullptr || salt == nullptr || key == nullptr) return -1;
    if (!atrium::acceptableLimits(opsLimit, memLimitKiB)) return -1;
    if (sodium_init() < 0) return -1;
    atrium::Salt s;
    std::memcpy(s.data(), salt, s.size());
    const auto derived =
        atrium::deriveKeyHere(std::string_view(password, passwordLength), s, opsLimit, memLimitKiB);
    if (!derived) return -1;
    std::memcpy(key, derived->data(), derived->size());
    return 0;
}
