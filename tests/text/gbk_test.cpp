#include <gtest/gtest.h>

#include "text/gbk.h"

using namespace atrium;

TEST(Gbk, ConvertsBothWays) {
    EXPECT_EQ(utf8ToGbk("管理员"), "\xB9\xDC\xC0\xED\xD4\xB1");
    EXPECT_EQ(gbkToUtf8("\xB9\xDC\xC0\xED\xD4\xB1"), "管理员");
    EXPECT_EQ(utf8ToGbk("abc"), "abc");
    EXPECT_EQ(gbkToUtf8(utf8ToGbk("我的模块：[模块身份证]='1'")), "我的模块：[模块身份证]='1'");
}

TEST(Gbk, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(utf8ToGbk("a😀b"), "a?b");
    EXPECT_EQ(utf8ToGbk("中\xFFz"), "\xD6\xD0?z");  // malformed UTF-8 byte
}

TEST(Gbk, UndecodableBytesAreKeptAsReplacementCharacters) {
    EXPECT_EQ(gbkToUtf8("a\xFF"
                        "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(gbkToUtf8("\xD6"), "\xEF\xBF\xBD");  // a lead byte cut off at the end
}

// Only a text that comes back from GBK unchanged may be stored or used as a key.
TEST(Gbk, HoldsOnlyTextsThatComeBackUnchanged) {
    struct Case {
        const char* text;
        bool held;
    } cases[] = {
        {"", true},
        {"zhangwei", true},
        {"x?", true},  // a question mark of its own is kept
        {"张伟 · 销售员（华东）", true},
        {"x😀", false},
        {"😀x", false},
        {"\xC3\xA9t\xC3\xA9", true},  // "été": é is in GBK
        {"\xC5\x93uvre", false},      // "œuvre": œ is not
        {"a\xFF", false},             // no UTF-8
        {"\xE4\xB8", false},          // a sequence cut off at the end
        {"\xEF\xBF\xBD", false},      // the replacement character itself
    };
    for (const Case& c : cases) EXPECT_EQ(gbkHolds(c.text), c.held) << c.text;
}
