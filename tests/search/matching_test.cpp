// Which typed texts match which names, and how well, with the pinyin ICU gives.
#include <gtest/gtest.h>

#include <optional>

#include "pinyin_for_tests.h"
#include "search/matching.h"

using namespace atrium;

namespace {

struct Case {
    const char* name;
    const char* typed;
    std::optional<MatchTier> tier;
};

constexpr auto Exact = MatchTier::Exact;
constexpr auto Prefix = MatchTier::Prefix;
constexpr auto Initials = MatchTier::Initials;
constexpr auto Contained = MatchTier::Contained;
constexpr auto Inside = MatchTier::PinyinInside;
constexpr std::nullopt_t None = std::nullopt;

const Case kCases[] = {
    // Chinese
    {"采购订单", "采购订单", Exact},
    {"采购订单", "采购", Prefix},
    {"采购订单", "订单", Contained},
    {"采购订单", "购订", Contained},
    {"采购订单", "订购", None},
    // full pinyin: from the start, then inside at a syllable
    {"采购订单", "caigou", Prefix},
    {"采购订单", "caigoudingdan", Prefix},
    {"采购订单", "CaiGou", Prefix},
    {"销售出库", "xiaoshou", Prefix},
    {"采购订单", "dingdan", Inside},
    {"采购订单", "gou", Inside},
    {"采购订单", "cai gou", Prefix},  // spaces between syllables
    {"采购订单", "Cai Gou Ding", Prefix},
    {"采购订单", "caigou dingdan", Prefix},
    {"采购订单", "aigou", None},  // not at a syllable
    {"采购订单", "caigoudingdanx", None},
    // initials
    {"采购订单", "cgdd", Initials},
    {"采购订单", "cg", Initials},
    {"销售出库", "xsck", Initials},
    {"销售出库", "XSCK", Initials},
    {"采购订单", "dd", Inside},
    {"采购订单", "cdd", None},  // 购 skipped
    {"采购订单", "ddcg", None},
    // mixed: syllables and initials, pinyin and characters, spaces typed
    {"采购订单", "caigdd", Initials},
    {"采购订单", "cgding", Initials},
    {"采购订单", "cg订单", Initials},
    {"采购订单", "采购dd", Initials},
    {"采购订单", " cg dd ", Initials},
    {"销售 出库", "xsck", Initials},
    {"采购订单", "gou订", Inside},
    // polyphonic characters read as ICU reads them
    {"银行对账", "yinxing", Prefix},
    {"银行对账", "yinhang", None},
    {"长期借款", "zhangqi", Prefix},
    {"长期借款", "changqi", None},
    {"重量单位", "zldw", Initials},
    {"还款计划", "haikuan", Prefix},
    {"快乐学习", "kl", Initials},
    // ü typed as u or v
    {"绿色通道", "lvse", Prefix},
    {"绿色通道", "luse", Prefix},
    {"女装", "nvzhuang", Prefix},
    {"女装", "nz", Initials},
    // letters and digits
    {"ERP设置", "erp", Prefix},
    {"ERP设置", "ERPsz", Initials},
    {"ERP设置", "shezhi", Inside},
    {"2024年报表", "2024", Prefix},
    {"2024年报表", "2024nb", Initials},
    {"2024年报表", "nianbao", Inside},
    {"报表2024", "2024", Contained},
    {"报表2024", "bb2024", Initials},
    {"ＡＢＣ报表", "abc", Prefix},
    {"ABC报表", "ａｂｃ", Prefix},
    {"Stock List", "stock list", Exact},
    {"Stock List", "stocklist", Prefix},
    {"Stock List", "list", Contained},
    {"Stock List", "sl", None},  // letters are not syllables
    // empty text
    {"采购订单", "", None},
    {"采购订单", "   ", None},
    {"", "a", None},
};

}  // namespace

TEST(Matching, TypedTextsMatchNamesAsTheTableSays) {
    for (const Case& k : kCases) {
        const SearchName name = makeSearchName(k.name, test::sharedPinyin());
        EXPECT_EQ(matchTier(name, makeSearchQuery(k.typed)), k.tier)
            << "name \"" << k.name << "\", typed \"" << k.typed << "\"";
    }
}

TEST(Matching, ChineseCharactersGetTheirSyllablesAndOtherCharactersNone) {
    PinyinReader& pinyin = test::sharedPinyin();
    ASSERT_TRUE(pinyin.usable());
    EXPECT_EQ(pinyin.spellingsOf(U'采'), std::vector<std::u32string>{U"cai"});
    EXPECT_EQ(pinyin.spellingsOf(U'绿'), (std::vector<std::u32string>{U"lu", U"lv"}));
    EXPECT_TRUE(pinyin.spellingsOf(U'a').empty());
    EXPECT_TRUE(pinyin.spellingsOf(U'1').empty());
    EXPECT_TRUE(pinyin.spellingsOf(U'（').empty());

    const SearchName name = makeSearchName("采购 单A", pinyin);
    ASSERT_EQ(name.units.size(), 4u);  // the space is no unit
    EXPECT_EQ(name.units[3].character, U'a');
    EXPECT_EQ(name.pinyin, std::vector<std::u32string>{U"caigoudana"});
}
