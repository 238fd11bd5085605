#pragma once
// Button images are stored in the database as hexadecimal text of the image file's bytes.
#include <string>
#include <string_view>

namespace atrium {

// The bytes of hexadecimal text, two characters a byte, the first giving the high four bits.
// Digits 0-9 and letters A-F in either case are read as hexadecimal; any other character counts
// as 0, and a last character without a partner is dropped. The empty text gives no bytes.
std::string hexToBytes(std::string_view text);

}  // namespace atrium
