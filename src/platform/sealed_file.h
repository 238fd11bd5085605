#pragma once
// Sealed files: a fixed sequence of text and byte-string values stored in order, encrypted and
// authenticated under a password (Windows: the platform's encrypted-file facility).
//
// File format, version 1 (all integers little-endian):
//   offset  size  field
//   0       8     magic "ATRIUMRF"
//   8       1     format version, 1
//   9       1     algorithm, 1 = Argon2id key derivation + XChaCha20-Poly1305
//   10      4     Argon2id operations limit
//   14      4     Argon2id memory limit in KiB
//   18      16    salt
//   34      24    nonce
//   58      ...   sealed payload (ciphertext + 16-byte tag); bytes 0..57 are authenticated too
// The opened payload is: u32 number of values, then per value: u8 kind (1 text, 2 bytes),
// u32 length, the bytes (texts in UTF-8).
//
// A read succeeds only when the header is intact and the payload opens with the password:
// damage, truncation and a wrong password all fail the same way. Rewrites keep the salt of
// the file they replace (the derived key is cached per salt, so repeated reads and rewrites
// cost no key derivation) and always take a fresh nonce. A rewrite with the values the file
// holds already leaves the file untouched.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace atrium {

struct SealedValue {
    enum class Kind { Text = 1, Bytes = 2 };
    Kind kind = Kind::Text;
    std::string data;

    static SealedValue text(std::string s) { return {Kind::Text, std::move(s)}; }
    static SealedValue bytes(std::string s) { return {Kind::Bytes, std::move(s)}; }
    bool operator==(const SealedValue&) const = default;
};

enum class SealedFileStatus { Ok, OpenFailed, ReadFailed };

struct SealedFileRead {
    SealedFileStatus status = SealedFileStatus::OpenFailed;
    std::vector<SealedValue> values;
    // The symbolic link the file was refused for, where the reader kept it (trusted_links.h).
    std::optional<std::filesystem::path> refusedLink;
};

// Reads every value of the file. OpenFailed: the file is missing or cannot be opened.
// ReadFailed: anything else (damage, truncation, wrong password, unknown format).
SealedFileRead readSealedFile(const std::filesystem::path& path, std::string_view password);

// Derives the key of the file at `path` into the cache without reading its values, so a later
// read or rewrite costs no derivation: for a thread that gets the keys ready while the program
// starts. Does nothing for a missing or unusable file.
void deriveSealedFileKey(const std::filesystem::path& path, std::string_view password);
// The same for one value sealed with sealValue (a sealed file's image is one too).
void deriveSealedValueKey(std::string_view sealed, std::string_view password);

// True when the first values have exactly the kinds given, in order (more values may follow).
bool hasLayout(const std::vector<SealedValue>& values, const std::vector<SealedValue::Kind>& kinds);

// Writes the values atomically; returns false when the file could not be written. True without
// writing when the file opens with the password and holds exactly these values.
bool writeSealedFile(const std::filesystem::path& path, const std::vector<SealedValue>& values,
                     std::string_view password);

// The opened payload of a sealed file holding these values (the encoding described above).
std::string encodeSealedValues(const std::vector<SealedValue>& values);

// Seals and opens a single value with the same scheme (used for password-protected fields of
// local table files). open returns nothing when the text was not sealed with this password.
std::string sealValue(std::string_view plain, std::string_view password);
// Seals like sealValue, with the salt of `sibling` (a value sealed earlier with the same
// password, in this process or another) when it has one of the present limits: values sealed
// alike open with one key.
std::string sealValueLike(std::string_view plain, std::string_view password,
                          std::string_view sibling);
std::optional<std::string> openSealedValue(std::string_view sealed, std::string_view password);

}  // namespace atrium
