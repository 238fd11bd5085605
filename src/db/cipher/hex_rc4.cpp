/*
 * Enciphers by XOR-ing bytes with an RC4-like keystream whose state is held at positions 1 to 256,
 * then writes each byte as two uppercase hex digits and a comma. Deciphering drops the commas,
 * reads the digits back in pairs, XORs with the same keystream and cuts the result at the first
 * zero byte. Because XOR undoes itself, one combine routine serves both directions. The text-level
 * pair converts UTF-8 to and from GBK around the byte-level pair.
 */
#include "db/cipher/hex_rc4.h"

#include <array>
#include <cstdint>
#include <utility>

#include "text/gbk.h"

namespace atrium {
namespace {

// The state is kept with positions 1..256 (index 0 unused) so the arithmetic reads exactly as
// the algorithm is defined: the running values hold positions, and positions are added.
class Keystream {
  public:
    explicit Keystream(std::string_view key) {
        for (int p = 1; p <= 256; ++p) s_[p] = p - 1;
        int j = 0;
        // With an empty key, len is 1 so the modulo never divides by zero, and k is 0 at every
        // position.
        const size_t len = key.empty() ? 1 : key.size();
        for (int p = 1; p <= 256; ++p) {
            const int k = key.empty() ? 0 : static_cast<uint8_t>(key[(p - 1) % len]);
            // The +1 keeps j within 1..256, so s_[0] is never touched; e.g. j=0, s_[1]=0, k=65
            // gives (0+0+65)%256+1 = 66.
            j = ((j + s_[p] + k) % 256) + 1;
            std::swap(s_[p], s_[j]);
        }
    }

    uint8_t next() {
        // i_ and j_ also stay within 1..256; on the first call i_ goes from 0 to 2.
        i_ = ((i_ + 1) % 256) + 1;
        j_ = ((j_ + s_[i_]) % 256) + 1;
        std::swap(s_[i_], s_[j_]);
        const int t = ((s_[i_] + s_[j_]) % 256) + 1;
        return static_cast<uint8_t>(s_[t]);
    }

  private:
    std::array<int, 257> s_{};
    int i_ = 0;
    int j_ = 0;
};

std::string combine(std::string_view data, std::string_view key) {
    Keystream stream(key);
    std::string out(data);
    for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ stream.next());
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A piece counts its leading hex digits; reading stops at the first other character.
uint8_t readPiece(std::string_view piece) {
    int value = 0;
    for (char c : piece) {
        int d = hexDigit(c);
        if (d < 0) break;
        value = value * 16 + d;
    }
    return static_cast<uint8_t>(value);
}

}  // namespace

std::string hexRc4EncryptBytes(std::string_view plain, std::string_view key) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // Each byte becomes exactly three characters, so an empty plain text gives an empty cipher.
    out.reserve(plain.size() * 3);
    for (char c : combine(plain, key)) {
        auto b = static_cast<uint8_t>(c);
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
        out += ',';
    }
    return out;
}

std::string hexRc4DecryptBytes(std::string_view cipher, std::string_view key) {
    std::string digits;
    digits.reserve(cipher.size());
    // Commas are dropped before pairing, so digits pair by position however the commas are placed;
    // an odd count leaves a one-digit last piece ("A" reads as 10).
    for (char c : cipher)
        if (c != ',') digits += c;
    std::string bytes;
    bytes.reserve(digits.size() / 2 + 1);
    for (size_t at = 0; at < digits.size(); at += 2)
        bytes += static_cast<char>(readPiece(std::string_view(digits).substr(at, 2)));
    std::string plain = combine(bytes, key);
    // A plain text holding a zero byte comes back only up to that byte.
    if (auto zero = plain.find('\0'); zero != std::string::npos) plain.resize(zero);
    return plain;
}

std::string hexRc4Encrypt(std::string_view plainUtf8, std::string_view keyUtf8) {
    // The key is converted to GBK as well, so a key is the same bytes in both directions.
    return hexRc4EncryptBytes(utf8ToGbk(plainUtf8), utf8ToGbk(keyUtf8));
}

std::string hexRc4Decrypt(std::string_view cipher, std::string_view keyUtf8) {
    return gbkToUtf8(hexRc4DecryptBytes(cipher, utf8ToGbk(keyUtf8)));
}

}  // namespace atrium
