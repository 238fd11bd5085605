// The identifier-quote rewriter on any statement, in UTF-8 and GBK, for every quote the
// drivers use; the quote 0 leaves the text as it is.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

#include "db/identifier_quotes.h"

using namespace atrium;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::string dbms = input.ConsumeRandomLengthString(16);
    std::string reported = input.ConsumeRandomLengthString(4);
    std::string sql = input.ConsumeRemainingBytesAsString();
    for (auto encoding : {SqlTextEncoding::Utf8, SqlTextEncoding::Gbk}) {
        if (rewriteBracketIdentifiers(sql, 0, encoding) != sql) __builtin_trap();
        for (char quote : {'"', '`'}) (void)rewriteBracketIdentifiers(sql, quote, encoding);
    }
    char quote = bracketReplacementQuote(dbms, reported);
    if (quote != 0) (void)rewriteBracketIdentifiers(sql, quote);
    return 0;
}
