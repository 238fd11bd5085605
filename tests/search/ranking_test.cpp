// The order of the matches: how well they match, then the user's uses, then gathered order; and
// which gathered entries count as one.
#include <gtest/gtest.h>

#include "pinyin_for_tests.h"
#include "search/ranking.h"

using namespace atrium;

namespace {

std::vector<SearchName> names(const std::vector<std::string>& texts) {
    std::vector<SearchName> out;
    for (const std::string& t : texts) out.push_back(makeSearchName(t, test::sharedPinyin()));
    return out;
}

const std::vector<std::string> kNames = {"采购",     "采购订单", "采购退货",
                                         "订单查询", "销售订单", "CG报表"};

}  // namespace

TEST(Ranking, MatchesComeBestFirstThenByUseThenInGatheredOrder) {
    const std::vector<SearchName> n = names(kNames);
    const std::vector<Usage> none(kNames.size());
    std::vector<Usage> used(kNames.size());
    used[2] = {3, 100};  // 采购退货 opened three times
    used[1] = {3, 200};  // 采购订单 as often, later
    used[4] = {9, 300};  // 销售订单 most often
    struct Case {
        const char* typed;
        const std::vector<Usage>* usage;
        std::vector<std::size_t> order;
    };
    const Case cases[] = {
        {"cg", &none, {5, 0, 1, 2}},  // CG报表 by its letters, then the initials
        {"cg", &used, {5, 1, 2, 0}},
        {"订单", &none, {3, 1, 4}},  // prefix before contained
        {"订单", &used, {3, 4, 1}},
        {"dd", &none, {3, 1, 4}},    // 订单查询 by its initials, then pinyin inside
        {"采购", &used, {0, 1, 2}},  // the exact name first whatever the uses
        {"zzz", &used, {}},
        {"", &none, {}},         // nothing used: nothing listed
        {"", &used, {4, 1, 2}},  // what was used, most used first, then the latest
        {"  ", &used, {4, 1, 2}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(rankEntries(n, *k.usage, makeSearchQuery(k.typed)), k.order)
            << "typed \"" << k.typed << "\"";
}

// Two matches of one tier opened as often: the one opened later comes first, whichever of the
// two was gathered first; with no text typed alike.
TEST(Ranking, EqualUseCountsRankByTheLaterUseWhateverTheGatheredOrder) {
    for (const std::vector<std::string>& order :
         {std::vector<std::string>{"采购订单", "采购退货"}, {"采购退货", "采购订单"}}) {
        const std::vector<SearchName> n = names(order);
        for (const int64_t laterFirst : {0, 1}) {
            std::vector<Usage> used(2);
            used[static_cast<std::size_t>(laterFirst)] = {4, 500};
            used[static_cast<std::size_t>(1 - laterFirst)] = {4, 499};
            const std::vector<std::size_t> expected = {static_cast<std::size_t>(laterFirst),
                                                       static_cast<std::size_t>(1 - laterFirst)};
            for (const char* typed : {"cg", "采购", ""})
                EXPECT_EQ(rankEntries(n, used, makeSearchQuery(typed)), expected)
                    << order[0] << " gathered first, typed \"" << typed << "\"";
        }
    }
}

TEST(Ranking, TheSameModuleFromTwoPlacesIsKeptOnceAtItsFirstPlace) {
    using Id = std::optional<std::string>;
    struct Case {
        std::vector<EntryIdentity> entries;
        std::vector<std::size_t> kept;
    };
    const Case cases[] = {
        {{{"采购订单", Id("5")}, {"采购订单", Id("5")}}, {0}},
        {{{"采购订单", Id("5")}, {"采购订单", Id("6")}}, {0, 1}},    // two modules of one name
        {{{"采购订单", Id("5")}, {"采购订单", std::nullopt}}, {0}},  // its flow button
        {{{"采购订单", std::nullopt}, {"采购订单", std::nullopt}}, {0}},
        {{{"采购订单", std::nullopt}, {"采购订单", Id("5")}}, {0, 1}},
        {{{"甲", Id("1")}, {"乙", std::nullopt}, {"甲", Id("1")}, {"乙", Id("2")}}, {0, 1, 3}},
        {{}, {}},
    };
    for (const Case& k : cases) EXPECT_EQ(firstOfEach(k.entries), k.kept);
}
