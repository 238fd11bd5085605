/*
 * Checks the fixed page tables: the 54 centre tab captions in order and without duplicates, and
 * the two-way mapping between navigation tabs 0 to 2 and the values A, B and C. Indexes outside 0
 * to 2 give an empty value, and any other text gives no page.
 */
#include <gtest/gtest.h>

#include <set>

#include "main_window/pages.h"

using namespace atrium;

TEST(CentrePageCaptions, AreTheFiftyFourTabsInTheirOrder) {
    const std::vector<std::string> captions = centrePageCaptions();
    ASSERT_EQ(captions.size(), 54u);
    EXPECT_EQ(captions[0], "首页面");
    EXPECT_EQ(captions[1], "主控台");
    EXPECT_EQ(captions[2], "C");
    EXPECT_EQ(captions[25], "Z");
    EXPECT_EQ(captions[26], "A");
    EXPECT_EQ(captions[27], "B");
    EXPECT_EQ(captions[28], "AA");
    EXPECT_EQ(captions[29], "BB");
    EXPECT_EQ(captions[53], "ZZ");
    EXPECT_EQ(std::set<std::string>(captions.begin(), captions.end()).size(), 54u);
}

TEST(NavigationTabValue, NamesTheThreePagesAndNothingElse) {
    EXPECT_EQ(navigationTabValue(0), "A");
    EXPECT_EQ(navigationTabValue(1), "B");
    EXPECT_EQ(navigationTabValue(2), "C");
    EXPECT_EQ(navigationTabValue(3), "");
    EXPECT_EQ(navigationTabValue(-1), "");

    EXPECT_EQ(navigationTabPage("A"), 0);
    EXPECT_EQ(navigationTabPage("B"), 1);
    EXPECT_EQ(navigationTabPage("C"), 2);
    // Matching is exact: a different case, a leading space, a longer text or a digit all give no
    // page.
    for (const char* other : {"b", "a", "D", "", " A", "AB", "0"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(navigationTabPage(other), std::nullopt);
    }
}
