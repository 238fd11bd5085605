#pragma once
// Ordering the matches of a typed text: by how well they match (matching.h), then by how often
// and then how recently the user opened them from the palette, then in the order they were
// gathered. An empty text lists what the user opened before, most used first.
#include <optional>
#include <string>
#include <vector>

#include "search/matching.h"
#include "search/search_name.h"
#include "search/usage.h"

namespace atrium {

// Which gathered entries are the same thing reached from two places. An entry that names its
// module id is the same as an earlier one with the same name and id; an entry without an id
// (a flow button knows only its caption) is the same as any earlier one with the same name.
struct EntryIdentity {
    std::string name;
    std::optional<std::string> moduleId;
};

// The positions of the entries to keep: the first of each set of the same, in gathered order.
std::vector<std::size_t> firstOfEach(const std::vector<EntryIdentity>& entries);

// The positions of the matching entries, best first. `usage` runs parallel to `names`.
std::vector<std::size_t> rankEntries(const std::vector<SearchName>& names,
                                     const std::vector<Usage>& usage, const SearchQuery& query);

}  // namespace atrium
