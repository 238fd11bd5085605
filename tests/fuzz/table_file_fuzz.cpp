// The table-file reader on any file: opening (unprotected and with a password), moving through
// every record, reading every field, searching, and one change.
#include <cstdint>

#include "fuzz_file.h"
#include "platform/table_file.h"

using namespace atrium;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto path = fuzz::fileWith(fuzz::bytesOf(data, size), "table.dat");
    for (std::string_view password : {std::string_view(), std::string_view("fuzz")}) {
        TableFile file;
        if (!file.open(path, password)) continue;
        const auto fields = file.fields();
        std::int64_t seen = 0;
        for (bool more = file.first(); more && seen < 1000; more = file.next(), ++seen) {
            for (int i = 1; i <= static_cast<int>(fields.size()); ++i) (void)file.read(i);
            if (!fields.empty()) (void)file.read(fields.front().name);
        }
        (void)file.recordCount();
        if (!fields.empty() && file.first()) {
            (void)file.findForward(fields.front().name, "a");
            (void)file.last();
            (void)file.write(1, "2024-03-05 07:08:09");
        }
        (void)file.append({"x"});
        file.close();
    }
    return 0;
}
