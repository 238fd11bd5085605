// A product library for the call tests: it records what it was called with in the file named
// by COMPONENT_RECORD_FILE, one line per call.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "atrium_sdk.h"

namespace {

void record(const char* format, ...) __attribute__((format(printf, 1, 2)));
void record(const char* format, ...) {
    const char* file = std::getenv("COMPONENT_RECORD_FILE");
    if (file == nullptr) return;
    if (FILE* out = std::fopen(file, "a")) {
        va_list args;
        va_start(args, format);
        std::vfprintf(out, format, args);
        va_end(args);
        std::fclose(out);
    }
}

}  // namespace

ATRIUM_EXPORT intptr_t 记录参数(intptr_t window, const char* a, const char* b, const char* c) {
    record("%ld|%s|%s|%s\n", static_cast<long>(window), a, b, c);
    return 99;
}

ATRIUM_EXPORT int32_t 登录(int32_t* connectionHandle) {
    record("login %d\n", connectionHandle ? *connectionHandle : -1);
    return 5;
}

ATRIUM_EXPORT intptr_t 提醒实时弹窗(int32_t connectionHandle) {
    record("popup %d\n", connectionHandle);
    return 0;
}

ATRIUM_EXPORT void EndKavelChat(void) {
    record("end\n");
}
