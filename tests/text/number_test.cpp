/*
 * Tests that readNumber takes the longest leading decimal number and gives 0 when none starts the
 * text, that readWholeNumber truncates toward zero and gives 0 out of range, and that sameNumber
 * tolerates rounding error.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "text/number.h"

using namespace atrium;

TEST(Number, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"12.5", 12.5}, {" 7", 7}, {"-3.25x", -3.25}, {"+4", 4},
                 {"1e3", 1000},  {"2e", 2}, {".5", 0.5},       {"abc", 0},
                 {"", 0},        {"-", 0},  {"1,5", 1},        {"３", 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(readNumber(c.text), c.value) << c.text;
    EXPECT_EQ(readWholeNumber("2.9"), 2);
    EXPECT_EQ(readWholeNumber("-2.9"), -2);
    EXPECT_EQ(readWholeNumber("1e30"), 0);
    EXPECT_TRUE(sameNumber(0.1 + 0.2, 0.3));
    EXPECT_FALSE(sameNumber(1, 1.000001));
}

TEST(Number, DoesNotDependOnTheLocale) {
    // setlocale changes the whole process, so the locale in use is saved and restored; a decimal
    // comma locale would otherwise leak into later tests.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    EXPECT_DOUBLE_EQ(readNumber("12.5"), 12.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}
