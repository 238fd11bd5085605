// hexToBytes on any text: one byte for every two characters.
#include <cstdint>

#include "workbench/hex_bytes.h"

using namespace atrium;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (hexToBytes(text).size() != size / 2) __builtin_trap();
    return 0;
}
