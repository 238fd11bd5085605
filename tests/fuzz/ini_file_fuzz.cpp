// The INI reader on any file with any section and key, and a write of a plain value into
// it that must read back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

#include "config/ini_file.h"
#include "fuzz_file.h"

using namespace atrium;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::string section = input.ConsumeRandomLengthString(32);
    std::string key = input.ConsumeRandomLengthString(32);
    auto path = fuzz::fileWith(input.ConsumeRemainingBytesAsString(), "settings.ini");
    (void)readIniValue(path, section, key, "default");
    (void)readIniValue(path, "settings", "RecordPassword", "");
    if (writeIniValue(path, "fuzz", "Key", "Value")) {
        if (readIniValue(path, "fuzz", "Key", "") != "Value") __builtin_trap();
    }
    (void)writeIniValue(path, section, key, "v");
    (void)readIniValue(path, section, key, "");
    return 0;
}
