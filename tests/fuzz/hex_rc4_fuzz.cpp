// hexRc4Decrypt on any cipher text and key; enciphering then deciphering gives the bytes back
// up to the first zero byte (deciphered values are texts and end there).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

#include "db/cipher/hex_rc4.h"

using namespace atrium;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::string key = input.ConsumeRandomLengthString(64);
    std::string text = input.ConsumeRemainingBytesAsString();
    (void)hexRc4Decrypt(text, key);
    (void)hexRc4DecryptBytes(text, key);
    const std::string plain = text.substr(0, text.find('\0'));
    if (hexRc4DecryptBytes(hexRc4EncryptBytes(text, key), key) != plain) __builtin_trap();
    (void)hexRc4Decrypt(hexRc4Encrypt(text, key), key);
    return 0;
}
