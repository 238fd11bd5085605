// The workbench's plain functions: the hexadecimal decoder, tags, numbering and statements.
#include <gtest/gtest.h>

#include "workbench/arrow_images.h"
#include "workbench/control_tags.h"
#include "workbench/hex_bytes.h"
#include "workbench/workbench_sql.h"

using namespace atrium;

// Each pair of characters becomes one byte; the cases fix lower case, an odd length and characters
// that are not hexadecimal.
TEST(HexToBytes, Cases) {
    struct Case {
        std::string text;
        std::string bytes;
    };
    const Case cases[] = {
        {"", ""},
        {"4142", "AB"},
        {"00FF7F80", std::string("\x00\xFF\x7F\x80", 4)},
        {"abcdef", "\xAB\xCD\xEF"},  // lower case is hexadecimal too
        {"aBcD", "\xAB\xCD"},
        {"414", "A"},  // a last character without partner is dropped
        {"4", ""},
        {"G1", "\x01"},  // other characters count as 0
        {"4G", "\x40"},
        {"  ", std::string(1, '\0')},
        {"\xE4\xB8\xAD"
         "41",
         std::string("\x00\x04", 2)},  // bytes above 0x7F count as 0 too
    };
    for (const Case& c : cases) EXPECT_EQ(hexToBytes(c.text), c.bytes) << c.text;
}

// The id is the leading number, and every occurrence of its digits is removed from the tag to give
// the title: in "5x55y5" the id is 5, and removing each "5" leaves "xy".
TEST(ButtonTag, SplitsIdAndTitle) {
    struct Case {
        std::string tag;
        long long id;
        std::string title;
    };
    const Case cases[] = {
        {"101采购管理", 101, "采购管理"},
        {"12A12线", 12, "A线"},  // every occurrence of the id goes
        {"101001采购订单", 101001, "采购订单"},
        {"7", 7, ""},
        {"5x55y5", 5, "xy"},
        {"采购", 0, "采购"},  // no number: id 0, and a "0" would go as well
        {"0采0购", 0, "采购"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitButtonTag(c.tag), (ButtonTag{c.id, c.title})) << c.tag;
    }
}

// Consistent when last - first + 1 equals the count: 102005 - 102001 + 1 = 5, so only a count of 5
// matches.
TEST(WorkbenchNumbering, ConsistentOnlyWhenCountMatchesTheIds) {
    EXPECT_TRUE(consistentNumbering("5", "102001", "102005"));
    EXPECT_FALSE(consistentNumbering("4", "102001", "102005"));
    EXPECT_FALSE(consistentNumbering("6", "102001", "102005"));
    EXPECT_TRUE(consistentNumbering("1", "101001", "101001"));
    // Both this and the next case match in arithmetic (0 and 1), yet a count of 0 or ids of 0 are
    // rejected.
    EXPECT_FALSE(consistentNumbering("0", "0", "-1"));
    EXPECT_FALSE(consistentNumbering("1", "0", "0"));
    EXPECT_FALSE(consistentNumbering("", "", ""));
    // The count is read as a number, so a difference below 0.0000001 still matches.
    EXPECT_TRUE(consistentNumbering("5.00000001", "102001", "102005"));  // within 0.0000001
    EXPECT_FALSE(consistentNumbering("5.001", "102001", "102005"));
}

TEST(WorkbenchNumbering, IdsOfAPage) {
    // The k-th id is first + k - 1; for k = 1 the first id's text is returned as it is.
    EXPECT_EQ(nthId("101001", 1), "101001");
    EXPECT_EQ(nthId("101001", 3), "101003");
    EXPECT_EQ(nthId(" 101001", 1), " 101001");  // the first id's text is used unchanged
    EXPECT_EQ(nthId(" 101001", 2), "101002");
    // beyondLast is true only past the last id, not at it.
    EXPECT_FALSE(beyondLast("101003", "101003"));
    EXPECT_TRUE(beyondLast("101004", "101003"));
}

TEST(WorkbenchNumbering, TemplateTags) {
    // The templates are 101001 to 115001 and 201001 to 215001; 100001 and 116001 fall outside
    // pages 1 to 15.
    for (int n = 1; n <= 15; ++n) {
        EXPECT_TRUE(isFlowButtonTemplateTag(100001 + 1000 * n)) << n;
        EXPECT_TRUE(isFlowArrowTemplateTag(200001 + 1000 * n)) << n;
        EXPECT_FALSE(isFlowButtonTemplateTag(200001 + 1000 * n)) << n;
    }
    for (long long tag : {0LL, 101LL, 100001LL, 101002LL, 116001LL, 201002LL, 216001LL}) {
        EXPECT_FALSE(isFlowButtonTemplateTag(tag)) << tag;
        EXPECT_FALSE(isFlowArrowTemplateTag(tag)) << tag;
    }
}

TEST(WorkbenchStatements, Texts) {
    EXPECT_EQ(workbenchRowsQuery(), "select * from system_button_work");
    EXPECT_EQ(workbenchPagesQuery(), "select * from system_button_work order by [流程子夹]");
    EXPECT_EQ(flowButtonQuery("system_button_modea", "101002", "2"),
              "select * from system_button_modea where [流程身份证]='101002' and [流程子夹]='2';");
    EXPECT_EQ(flowArrowQuery("system_button_jt", "201001", "2"),
              "select * from system_button_jt where [箭头身份证]='201001' and [流程子夹]='2';");
    // A quote inside the id or page is doubled, so "1'" becomes '1''' in the statement.
    EXPECT_EQ(flowButtonQuery("t", "1'", "2'"),
              "select * from t where [流程身份证]='1''' and [流程子夹]='2''';");
    EXPECT_EQ(workbenchButtonCondition("采购'管理", 101),
              "[工作台标题]='采购''管理' and [工作台身份证]='101'");
    EXPECT_EQ(flowButtonCondition("采购订单", 101002),
              "[流程台标题]='采购订单' and [流程身份证]='101002'");
}

// Dotted names pass only when every part is non-empty and plain; empty parts, spaces, brackets,
// quotes, comment marks, semicolons, commas, parentheses and line breaks all fail.
TEST(WorkbenchStatements, PlainTableNames) {
    // Plain names, also schema-qualified ones, which the servers accept.
    for (const char* name : {"system_button_modea", "流程表2", "T", "main.system_button_modea",
                             "dbo.x", "erp.dbo.流程表", "a.b"}) {
        EXPECT_TRUE(isPlainTableName(name)) << name;
    }
    // Anything that could change the statement's shape.
    for (const char* name :
         {"",        "a b",  "t;drop table x", "t--",   "[t]",   "t'",      ".t",   "t.",
          "a..b",    ".",    "a. b",           "a.b c", "a.[b]", "a.\"b\"", "a.b;", "a.b--",
          "a/*.*/b", "a.b)", "a.b,c",          "a.b\n"}) {
        EXPECT_FALSE(isPlainTableName(name)) << name;
    }
}

// The position k satisfies id = first + k - 1 with 1 <= k <= count and id <= last; an id that is
// not whole, such as 101002.5, has none.
TEST(WorkbenchNumbering, PositionOfARowIdOnItsPage) {
    struct Case {
        const char* id;
        const char* first;
        const char* count;
        const char* last;
        std::optional<long long> k;
    };
    const Case cases[] = {
        {"101001", "101001", "3", "101003", 1},
        {"101003", "101001", "3", "101003", 3},
        {"101004", "101001", "3", "101003", std::nullopt},  // beyond the count
        {"101000", "101001", "3", "101003", std::nullopt},  // before the first
        {"101002.5", "101001", "3", "101003", std::nullopt},
        {"101002.00000001", "101001", "3", "101003", 2},
        {"abc", "101001", "3", "101003", std::nullopt},
        {"", "101001", "3", "101003", std::nullopt},
        {"101002", "101001", "0", "101003", std::nullopt},
        {"101003", "101001", "5", "101002", std::nullopt},  // beyond the last id
        {"101005", "101001", "1000000000", "1000101000", 5},
        {"1000101000", "101001", "1000000000", "1000101000", 1000000000},
        {"1000101001", "101001", "1000000000", "1000101000", std::nullopt},
        {"1e300", "101001", "1000000000", "1000101000", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(positionOfId(c.id, c.first, c.count, c.last), c.k) << c.id << " " << c.count;
    EXPECT_EQ(flowButtonIdsQuery("system_button_modea", "2'"),
              "select [流程身份证] from system_button_modea where [流程子夹]='2'''");
    EXPECT_EQ(flowArrowIdsQuery("system_button_jt", "2"),
              "select [箭头身份证] from system_button_jt where [流程子夹]='2'");
}

// Only the exact texts "1", "2" and "3" give up, down and left; anything else, even "01" or "1 ",
// means right.
TEST(ArrowImages, DirectionTexts) {
    EXPECT_EQ(arrowDirectionOf("1"), ArrowDirection::Up);
    EXPECT_EQ(arrowDirectionOf("2"), ArrowDirection::Down);
    EXPECT_EQ(arrowDirectionOf("3"), ArrowDirection::Left);
    for (const char* other : {"4", "9", "", "1 ", "01", "右"}) {
        EXPECT_EQ(arrowDirectionOf(other), ArrowDirection::Right) << other;
    }
}
