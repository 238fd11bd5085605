// The sealed-file reader on any file image, and its value decoder on any payload: the bytes
// are also sealed as a payload with the file's own scheme, so the decoder behind the
// authentication is reached too.
#include <cstdint>
#include <cstring>

#include "fuzz_file.h"
#include "platform/sealed_file.h"

using namespace atrium;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr std::string_view kPassword = "fuzz";
    std::string_view bytes = fuzz::bytesOf(data, size);
    // A header may ask for key derivations of up to 256 MiB; those are allowed but slow, and
    // the fuzzer would spend its time in them.
    if (size >= 18) {
        uint32_t ops, mem;
        std::memcpy(&ops, data + 10, 4);
        std::memcpy(&mem, data + 14, 4);
        if (ops > 4 || mem > 16 * 1024) return 0;
    }
    auto raw = readSealedFile(fuzz::fileWith(bytes, "raw.dat"), kPassword);
    if (raw.status != SealedFileStatus::Ok && !raw.values.empty()) __builtin_trap();

    auto sealed = fuzz::fileWith(sealValue(bytes, kPassword), "sealed.dat");
    auto read = readSealedFile(sealed, kPassword);
    if (read.status == SealedFileStatus::OpenFailed) __builtin_trap();
    if (read.status == SealedFileStatus::Ok) {
        // What was read writes back and reads again as the same values.
        if (!writeSealedFile(sealed, read.values, kPassword)) __builtin_trap();
        auto again = readSealedFile(sealed, kPassword);
        if (again.status != SealedFileStatus::Ok || again.values != read.values) __builtin_trap();
    }
    return 0;
}
