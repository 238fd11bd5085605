/*
 * Table-driven checks of cell formatting. They cover how a column title selects money, weight or
 * plain, how the weight-decimals setting is read and bounded, how numbers round to fixed decimals,
 * and what formatCell shows for each alignment, kind and date text.
 */
#include <gtest/gtest.h>

#include "navigation/cell_format.h"

using namespace atrium;

TEST(CellFormat, ColumnKindsFollowTheTitle) {
    struct Case {
        std::string title;
        ColumnKind kind;
    };
    // Near titles differ: 报价 and 金额 are money, but 报价单号 and 总金额 are plain. 配方量 is weight, but
    // 配方量(kg) is plain.
    const Case cases[] = {
        {"金额", ColumnKind::Money},       {"成本单价", ColumnKind::Money},
        {"单价/kg", ColumnKind::Money},    {"含税报价", ColumnKind::Money},
        {"报价", ColumnKind::Money},       {"报价单号", ColumnKind::Plain},
        {"报价日期", ColumnKind::Plain},   {"报价利润", ColumnKind::Plain},
        {"报价规则", ColumnKind::Plain},   {"最近报价更新", ColumnKind::Plain},
        {"总金额", ColumnKind::Plain},     {"单价", ColumnKind::Plain},
        {"配方量", ColumnKind::Weight},    {"投料量", ColumnKind::Weight},
        {"配方量(kg)", ColumnKind::Plain}, {"", ColumnKind::Plain},
    };
    for (const Case& c : cases) EXPECT_EQ(columnKindOf(c.title), c.kind) << c.title;
}

TEST(CellFormat, WeightDecimalsStayWithinZeroToFive) {
    // Leading digits are read, so "3位" gives 3 and "5.9" gives 5. A value above 5 or a negative
    // whole number gives 4, while "-0.5" and text without digits give 0.
    const std::pair<std::string, int> cases[] = {
        {"", 0},  {"0", 0},  {"2", 2},    {"5", 5},   {"5.9", 5}, {"6", 4},
        {"7", 4}, {"-1", 4}, {"-0.5", 0}, {"abc", 0}, {"3位", 3},
    };
    for (const auto& [setting, decimals] : cases)
        EXPECT_EQ(weightDecimalsFrom(setting), decimals) << setting;
}

TEST(CellFormat, FixedDecimals) {
    struct Case {
        double value;
        int decimals;
        std::string text;
    };
    // Halves round away from zero in both signs: 2.675 gives 2.68 and -2.675 gives -2.68. A
    // negative value that rounds to zero shows no minus sign.
    const Case cases[] = {
        {12.5, 2, "12.50"},
        {0, 2, "0.00"},
        {2.675, 2, "2.68"},
        {-2.675, 2, "-2.68"},
        {9.995, 2, "10.00"},
        {99.5, 0, "100"},
        {1234567.891, 2, "1234567.89"},
        {-0.001, 2, "0.00"},
        {0.1, 4, "0.1000"},
        {1.23456, 4, "1.2346"},
        {3, 0, "3"},
        {1e20, 2, "100000000000000000000.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(fixedDecimalText(c.value, c.decimals), c.text) << c.value;
}

TEST(CellFormat, CellsShowTheDisplayRules) {
    struct Case {
        std::string text;
        int alignment;
        ColumnKind kind;
        int weightDecimals;
        std::string shown;
    };
    // An empty plain cell shows "0" only with alignment 2. Money always shows two decimals, using
    // 0.00 for empty or non-numeric text. A full 年月日 date becomes year-month-day, except where
    // these cases show an empty cell.
    const Case cases[] = {
        {"", 2, ColumnKind::Plain, 0, "0"},
        {"", 0, ColumnKind::Plain, 0, ""},
        {"", 1, ColumnKind::Plain, 0, ""},
        {"12.5", 0, ColumnKind::Money, 0, "12.50"},
        {"", 0, ColumnKind::Money, 0, "0.00"},
        {"", 2, ColumnKind::Money, 0, "0.00"},
        {"约5元", 0, ColumnKind::Money, 0, "0.00"},
        {"1234.5", 1, ColumnKind::Money, 0, "1234.50"},
        {"3.14159", 0, ColumnKind::Weight, 4, "3.1416"},
        {"3.14159", 0, ColumnKind::Weight, 2, "3.14"},
        {"3.5", 0, ColumnKind::Weight, 0, "4"},
        {"", 0, ColumnKind::Weight, 2, "0.00"},
        {"2009年1月5日", 0, ColumnKind::Plain, 0, "2009-1-5"},
        // With a time of day the text does not end in "日": it is shown as read.
        {"2009年1月5日13:45:00", 0, ColumnKind::Plain, 0, "2009年1月5日13:45:00"},
        {"1900年1月1日", 0, ColumnKind::Plain, 0, ""},
        {"1899年12月31日", 0, ColumnKind::Plain, 0, "1899-12-31"},
        {"1899年1月1日", 0, ColumnKind::Plain, 0, ""},
        {"100年1月1日", 0, ColumnKind::Plain, 0, ""},
        {"2024-3-5", 0, ColumnKind::Plain, 0, "2024-3-5"},
        {"1月5日", 0, ColumnKind::Plain, 0, "1月5日"},
        {"15日", 0, ColumnKind::Plain, 0, "15日"},
        {"每月5日", 0, ColumnKind::Plain, 0, "每月5日"},
        {"王五", 2, ColumnKind::Plain, 0, "王五"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatCell(c.text, c.alignment, c.kind, c.weightDecimals), c.shown) << c.text;
}
