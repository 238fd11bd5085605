/*
 * Turns hexadecimal text into bytes by reading its characters in pairs through a digit lookup that
 * accepts either letter case.
 */
#include "workbench/hex_bytes.h"

namespace atrium {
namespace {

unsigned hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    return 0;
}

}  // namespace

std::string hexToBytes(std::string_view text) {
    std::string bytes(text.size() / 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The first digit is shifted four bits up and OR'ed with the second, so "3f" gives 3 << 4
        // | 15 = 63.
        bytes[i] =
            static_cast<char>(hexDigitValue(text[2 * i]) << 4 | hexDigitValue(text[2 * i + 1]));
    }
    return bytes;
}

}  // namespace atrium
