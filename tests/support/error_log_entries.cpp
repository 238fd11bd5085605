/*
 * Opens lib/errorlog.dat as a table file and collects field 3 of each record as a message.
 */
#include "support/error_log_entries.h"

#include "platform/table_file.h"

namespace atrium::test {

std::vector<std::string> errorLogMessages(const std::filesystem::path& installation) {
    std::vector<std::string> messages;
    TableFile log;
    if (!log.open(installation / "lib" / "errorlog.dat")) return messages;
    for (bool more = log.first(); more; more = log.next())
        messages.push_back(log.read(3).value_or(""));
    return messages;
}

}  // namespace atrium::test
