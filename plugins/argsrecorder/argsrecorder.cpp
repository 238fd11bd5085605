// A plug-in that records how it was called, for the launcher's tests: every call appends one
// line to the file named by ATRIUM_ARGS_FILE: the window handle in decimal, then the three texts
// as hexadecimal of their bytes (so GBK arrives byte for byte), separated by "|". Both entries
// return 42.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "atrium_sdk.h"

namespace {

std::string hexOf(const char* text) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0f];
    }
    return hex;
}

intptr_t record(intptr_t window, const char* a, const char* b, const char* c) {
    const std::string line =
        std::to_string(window) + "|" + hexOf(a) + "|" + hexOf(b) + "|" + hexOf(c) + "\n";
    if (const char* file = std::getenv("ATRIUM_ARGS_FILE")) {
        if (FILE* out = std::fopen(file, "a")) {
            std::fputs(line.c_str(), out);
            std::fclose(out);
        }
    }
    return 42;
}

}  // namespace

ATRIUM_EXPORT intptr_t 记录参数(intptr_t window, const char* a, const char* b, const char* c) {
    return record(window, a, b, c);
}

ATRIUM_EXPORT intptr_t record_args(intptr_t window, const char* a, const char* b, const char* c) {
    return record(window, a, b, c);
}
