// parseDateTime on any text: it gives a real date-time or the unreadable value, and what it
// reads writes out in every form and reads back the same.
#include <cstdint>

#include "db/datetime.h"

using namespace atrium;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    DateTime value = parseDateTime(text);
    if (value == kUnreadableDateTime) return 0;
    if (!isValidDateTime(value)) __builtin_trap();
    if (parseDateTime(formatDateTime(value)) != value) __builtin_trap();
    if (parseDateTime(formatDateTimeText(value)) != value) __builtin_trap();
    (void)dateAfterDays(value, static_cast<int>(size) - 100);
    return 0;
}
