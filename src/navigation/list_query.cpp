/*
 * Rewrites list queries by plain substring search. withListOrdering adds an ordering in front of
 * any trailing limit clause, and splitLimitClause cuts off the last lower-case " limit " clause
 * into count and offset texts. Ordering looks for " limit " in any letter case, but splitting
 * matches lower case only. So a " LIMIT " clause gets the ordering inserted before it and stays in
 * the query.
 */
#include "navigation/list_query.h"

#include <vector>

#include "text/ascii.h"

namespace atrium {
namespace {

std::vector<std::string> splitAt(const std::string& text, std::string_view separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // The search resumes after each separator, so overlapping matches are not split twice. A text
    // without the separator comes back as one piece, the whole text.
    for (size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

bool isBlank(std::string_view text) {
    // An empty text also counts as blank.
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// Position of the last occurrence of `needle`, ASCII letter case ignored.
size_t rfindIgnoringAsciiCase(std::string_view text, std::string_view needle) {
    size_t last = std::string::npos;
    // Searching again from at + 1 finds every start position, and the last one found is kept.
    for (size_t at = findIgnoringAsciiCase(text, needle); at != std::string::npos;
         at = findIgnoringAsciiCase(text, needle, at + 1))
        last = at;
    return last;
}

}  // namespace

size_t findIgnoringAsciiCase(std::string_view text, std::string_view needle, size_t from) {
    if (needle.size() > text.size()) return std::string::npos;
    // A `from` beyond the text leaves the loop unrun and gives npos.
    for (size_t at = from; at + needle.size() <= text.size(); ++at)
        if (equalsIgnoringAsciiCase(text.substr(at, needle.size()), needle)) return at;
    return std::string::npos;
}

std::string withListOrdering(const std::string& query,
                             const std::optional<std::string>& sortTitle) {
    if (findIgnoringAsciiCase(query, " order by ") != std::string::npos) return query;
    if (!sortTitle) {
        // Without a sort title, a query holding a limit in any letter case gets no [ID] ordering.
        if (findIgnoringAsciiCase(query, " limit ") != std::string::npos) return query;
        return query + " order by [ID]";
    }
    const std::string ordering = " order by [" + *sortTitle + "]";
    // Behind a limit clause the ordering would be lost with the clause, or make the statement
    // invalid on the server.
    const size_t limit = rfindIgnoringAsciiCase(query, " limit ");
    if (limit == std::string::npos) return query + ordering;
    // For example, "select * from t limit 5" with the title 名称 becomes "select * from t order by
    // [名称] limit 5".
    return query.substr(0, limit) + ordering + query.substr(limit);
}

LimitedQuery splitLimitClause(const std::string& query) {
    std::vector<std::string> pieces = splitAt(query, " limit ");
    if (pieces.size() < 2) return {query, "", ""};
    const std::string clause = pieces.back();
    pieces.pop_back();

    LimitedQuery result;
    result.query = pieces.front();
    // The earlier pieces are joined again, which restores any inner " limit " text.
    for (size_t i = 1; i < pieces.size(); ++i) result.query += " limit " + pieces[i];

    if (isBlank(clause)) return result;
    // The pieces are not trimmed. "10 offset 20" gives count "10" and offset "20", while "5, 10"
    // gives offset "5" and count " 10".
    if (findIgnoringAsciiCase(clause, " offset ") != std::string::npos) {
        std::vector<std::string> parts = splitAt(clause, " offset ");
        result.countText = parts[0];
        if (parts.size() >= 2) result.offsetText = parts[1];
    } else {
        std::vector<std::string> parts = splitAt(clause, ",");
        if (parts.size() >= 2) {
            result.offsetText = parts[0];
            result.countText = parts[1];
        } else {
            result.countText = parts[0];
        }
    }
    return result;
}

}  // namespace atrium
