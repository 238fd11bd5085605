/*
 * Checks how a control's tag yields a number: tagNumberOf reads the decimal digits the tag starts
 * with and tagHasNumber says whether there are any. Both are checked on the same cases, because a
 * value of 0 alone cannot tell "0" from a tag with no number. Reading clamps at the largest long
 * long instead of overflowing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "workbench/control_tags.h"

using namespace atrium;

// Reading stops at the first non-digit: "12A12线" gives 12 and "00042x" drops its zeros to 42. A
// leading space or minus sign means no number at all. "0" is a number whose value equals the
// no-number result 0.
TEST(TagNumber, IsTheNumberTheTagBeginsWith) {
    struct Case {
        const char* tag;
        long long number;
        bool hasNumber;
    };
    const Case cases[] = {
        {"101", 101, true},    {"101采购管理", 101, true}, {"101001采购订单", 101001, true},
        {"12A12线", 12, true}, {"00042x", 42, true},       {"采购管理", 0, false},
        {"", 0, false},        {" 101", 0, false},         {"-5", 0, false},
        {"0", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(tagNumberOf(c.tag), c.number);
        EXPECT_EQ(tagHasNumber(c.tag), c.hasNumber);
    }
}

// Twenty-three nines clamp to the maximum. The exact maximum reads as itself, and max - 1 shows
// the clamp does not touch values just below it.
TEST(TagNumber, StopsAtTheLargestNumberInsteadOfOverflowing) {
    EXPECT_EQ(tagNumberOf("99999999999999999999999"), std::numeric_limits<long long>::max());
    EXPECT_EQ(tagNumberOf("9223372036854775807"), std::numeric_limits<long long>::max());
    EXPECT_EQ(tagNumberOf("9223372036854775806"), std::numeric_limits<long long>::max() - 1);
}
