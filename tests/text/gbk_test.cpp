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
