#pragma once
// How well a typed text matches a name, best first:
//   Exact         the name itself (letter case ignored)
//   Prefix        the beginning of the name, or of its pinyin written out ("caigou" for 采购订单)
//   Initials      the name from its first character on, each Chinese character typed as a
//                 beginning of its pinyin, at least its initial, or as itself ("cgdd", "caigdd",
//                 "cg订单" for 采购订单)
//   Contained     text inside the name
//   PinyinInside  the same as Initials, from a later character on ("dd", "dingdan" for 采购订单)
// White space in the typed text counts for Exact, Prefix and Contained only.
#include <optional>
#include <string>

#include "search/search_name.h"

namespace atrium {

enum class MatchTier { Exact = 0, Prefix = 1, Initials = 2, Contained = 3, PinyinInside = 4 };

// A typed text, folded, as the matcher compares it.
struct SearchQuery {
    std::u32string text;     // trimmed
    std::u32string compact;  // without any white space
};

SearchQuery makeSearchQuery(const std::string& typed);

// Nothing when the name does not match, or the query is empty.
std::optional<MatchTier> matchTier(const SearchName& name, const SearchQuery& query);

}  // namespace atrium
