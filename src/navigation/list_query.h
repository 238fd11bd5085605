#pragma once
// How a list query is prepared before it runs: the ordering the list needs, and the LIMIT/OFFSET
// clause taken off the query so that the list applies it itself on every kind of database.
#include <optional>
#include <string>
#include <string_view>

namespace atrium {

// The query with its ordering. A query that already orders (" order by ", letter case ignored)
// stays as it is. Otherwise a sort title gives " order by [title]"; without one, a query with no
// " limit " (letter case ignored) is ordered by [ID]. The ordering goes ahead of a trailing limit
// clause, so the clause still limits the ordered rows.
std::string withListOrdering(const std::string& query, const std::optional<std::string>& sortTitle);

// A query split from its outer limit clause. countText and offsetText are the pieces of the
// clause as written ("" when it has none).
struct LimitedQuery {
    std::string query;
    std::string countText;
    std::string offsetText;
};

// Takes off the last " limit " clause (exactly in lower case): "limit n", "limit n offset m" and
// "limit m,n". Any earlier " limit " (inside a subquery) stays in the query. A query without the
// lower-case clause comes back unchanged.
LimitedQuery splitLimitClause(const std::string& query);

// Position of the first occurrence of `needle` in `text`, ASCII letter case ignored.
size_t findIgnoringAsciiCase(std::string_view text, std::string_view needle, size_t from = 0);

}  // namespace atrium
