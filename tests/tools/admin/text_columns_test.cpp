// Texts for the terminal: escaped control characters, and columns aligned by display width.
#include <gtest/gtest.h>

#include "text_columns.h"

using namespace atrium::admin;

TEST(TerminalText, EscapesControlCharactersAndBytesThatAreNoUtf8) {
    struct Case {
        std::string text;
        bool keepNewlines;
        std::string shown;
    } cases[] = {
        {"zhangwei 张伟", false, "zhangwei 张伟"},
        {"\x1b[31mred", false, "\\x1B[31mred"},
        {"a\nb\tc\rd", false, "a\\x0Ab\\x09c\\x0Dd"},
        {"a\nb", true, "a\nb"},
        {std::string("a\0b", 3), false, "a\\x00b"},
        {"\x7F", false, "\\x7F"},
        {"\xC2\x9B"
         "2J",
         false, "\\u009B2J"},                               // the one-character CSI
        {"\xC2\xA0|\xC2\xB7", false, "\xC2\xA0|\xC2\xB7"},  // no controls: kept
        {"x\xFF"
         "y",
         false, "x\\xFFy"},
        {"\xE5\xBC", false, "\\xE5\\xBC"},  // a character cut off
        {"\xC0\xAF", false, "\\xC0\\xAF"},  // an overlong '/'
        {"😀", false, "😀"},
    };
    for (const Case& c : cases) EXPECT_EQ(terminalText(c.text, c.keepNewlines), c.shown) << c.text;
}
