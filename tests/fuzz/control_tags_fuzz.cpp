// The tag-number parser and the button-tag split on any tag text.
#include <cstdint>

#include "workbench/control_tags.h"

using namespace atrium;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view tag(reinterpret_cast<const char*>(data), size);
    long long number = tagNumberOf(tag);
    bool hasNumber = tagHasNumber(tag);
    // The number is never negative and is 0 when there is no number.
    if (number < 0 || (!hasNumber && number != 0)) __builtin_trap();
    // A number exists exactly when the first byte is an ASCII digit.
    if (hasNumber != (size > 0 && data[0] >= '0' && data[0] <= '9')) __builtin_trap();
    ButtonTag button = splitButtonTag(tag);
    // The split's id must equal tagNumberOf's result.
    if (button.id != number || button.title.size() > size) __builtin_trap();
    return 0;
}
