#pragma once
// The hex-RC4 text cipher of stored settings and online-record columns. It is built like RC4
// but counts its state positions from 1, so it is not published RC4: every installation's
// Connect.dat and the ciphered database columns depend on this exact keystream.
#include <string>
#include <string_view>

namespace atrium {

// Byte level: the plain and key bytes as they are (GBK), the cipher text as "XX," pairs.
std::string hexRc4EncryptBytes(std::string_view plain, std::string_view key);
std::string hexRc4DecryptBytes(std::string_view cipher, std::string_view key);

// Text level: UTF-8 plain text and key, enciphered as their GBK bytes.
std::string hexRc4Encrypt(std::string_view plainUtf8, std::string_view keyUtf8);
std::string hexRc4Decrypt(std::string_view cipher, std::string_view keyUtf8);

}  // namespace atrium
