/*
 * Pins down the text rules for list queries. withListOrdering adds an ordering on the sort title,
 * or on [ID] when there is none, and places it before the last limit clause. A query that already
 * orders, or that has a limit but no sort title, comes back unchanged. splitLimitClause only
 * recognises a lowercase " limit ", unlike the case-blind matching the ordering cases show.
 * findIgnoringAsciiCase is the search that ignores case, with an optional start position.
 */
#include <gtest/gtest.h>

#include "navigation/list_query.h"

using namespace atrium;

TEST(ListOrdering, IsAddedOnlyWhereTheQueryNeedsIt) {
    struct Case {
        std::string query;
        std::optional<std::string> sortTitle;
        std::string expected;
    };
    // With no sort title, a limited query is left alone and an unlimited one falls back to [ID].
    // With a title, the ordering goes in front of the last limit, found regardless of case. That
    // is why the subquery's own lowercase "limit 2" in the eighth case keeps its place.
    const Case cases[] = {
        {"select * from t", std::nullopt, "select * from t order by [ID]"},
        {"select * from t limit 5", std::nullopt, "select * from t limit 5"},
        {"select * from t LIMIT 5", std::nullopt, "select * from t LIMIT 5"},
        {"select * from t ORDER BY [x]", std::nullopt, "select * from t ORDER BY [x]"},
        {"select * from t order by [x] limit 3", "名称", "select * from t order by [x] limit 3"},
        {"select * from t", "名称", "select * from t order by [名称]"},
        {"select * from t limit 5", "名称", "select * from t order by [名称] limit 5"},
        {"select * from t where a in (select a from u limit 2) LIMIT 5", "x",
         "select * from t where a in (select a from u limit 2) order by [x] LIMIT 5"},
        // "order by" without the blanks around it is no ordering of the query.
        {"select [order by] from t", std::nullopt, "select [order by] from t order by [ID]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withListOrdering(c.query, c.sortTitle), c.expected) << c.query;
}

TEST(LimitClause, IsTakenOffWithItsCountAndOffset) {
    struct Case {
        std::string query, expectedQuery, count, offset;
    };
    // The clause taken is the last lowercase " limit ". Upper-case LIMIT or OFFSET is not
    // recognised, so "10 OFFSET 20" stays whole as the count. The comma form gives the offset
    // first and the count second, and with "1,2,3" the count is 2 and the ",3" is lost. The count
    // is never checked to be a number, as "abc" shows, and a blank count gives two empty texts.
    const Case cases[] = {
        {"select * from t", "select * from t", "", ""},
        {"select * from t limit 5", "select * from t", "5", ""},
        {"select * from t limit 20,10", "select * from t", "10", "20"},
        {"select * from t limit 10 offset 20", "select * from t", "10", "20"},
        {"select * from t limit 10 offset 0", "select * from t", "10", "0"},
        {"select * from t limit    ", "select * from t", "", ""},
        {"select * from t limit 10 OFFSET 20", "select * from t", "10 OFFSET 20", ""},
        {"select * from t limit 1,2,3", "select * from t", "2", "1"},
        {"select * from t LIMIT 5", "select * from t LIMIT 5", "", ""},
        {"select * from (select * from u limit 3) v limit 2",
         "select * from (select * from u limit 3) v", "2", ""},
        {"select a limit b limit c limit 4 offset 1", "select a limit b limit c", "4", "1"},
        {"select * from t order by [ID] limit abc offset 0", "select * from t order by [ID]", "abc",
         "0"},
    };
    for (const Case& c : cases) {
        const LimitedQuery q = splitLimitClause(c.query);
        EXPECT_EQ(q.query, c.expectedQuery) << c.query;
        EXPECT_EQ(q.countText, c.count) << c.query;
        EXPECT_EQ(q.offsetText, c.offset) << c.query;
    }
}

TEST(LimitClause, CaseIsIgnoredWhenSearching) {
    // 15 is the index of the blank before "Order", since "select * FROM t" is fifteen characters
    // long.
    EXPECT_EQ(findIgnoringAsciiCase("select * FROM t Order By x", " order by "), 15u);
    EXPECT_EQ(findIgnoringAsciiCase("abc", " order by "), std::string::npos);
    // Starting at 2 skips the match of " LIMIT " at 1, so the next one, at 9, is returned.
    EXPECT_EQ(findIgnoringAsciiCase("a LIMIT b limit c", " limit ", 2), 9u);
}
