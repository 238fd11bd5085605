// The list filler's query preparation on any query: ordering, taking off the limit clause and
// reading its numbers as the filler does.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

#include "navigation/list_query.h"
#include "text/number.h"

using namespace atrium;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const bool titled = input.ConsumeBool();
    std::string title = input.ConsumeRandomLengthString(16);
    std::string query = input.ConsumeRemainingBytesAsString();

    LimitedQuery limited = splitLimitClause(query);
    if (limited.query.size() > query.size()) __builtin_trap();
    if (query.find(" limit ") == std::string::npos &&
        (limited.query != query || !limited.countText.empty() || !limited.offsetText.empty()))
        __builtin_trap();
    (void)readWholeNumber(limited.countText);
    (void)readWholeNumber(limited.offsetText);

    std::string ordered = withListOrdering(query, titled ? std::optional(title) : std::nullopt);
    if (ordered.size() < query.size()) __builtin_trap();
    (void)splitLimitClause(ordered);
    (void)findIgnoringAsciiCase(query, title, title.size());
    return 0;
}
