// atrium-admin log DIR [--since DATE]: the installation's failure log (lib/errorlog.dat), one
// entry per line, oldest first: the workstation time, the account, the message (its further
// lines indented below it).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <tuple>

#include "args.h"
#include "commands.h"
#include "company/error_log.h"
#include "db/datetime.h"
#include "file_kind.h"
#include "installation_setup.h"
#include "platform/table_file.h"
#include "text_columns.h"

namespace atrium::admin {
namespace {

namespace fs = std::filesystem;

struct Entry {
    DateTime time;
    std::string timeText;
    std::string account;
    std::string message;
};

bool earlier(const DateTime& a, const DateTime& b) {
    return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) <
           std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

// Control characters are shown escaped (terminalText); the message's own lines stay lines.
std::string entryText(const Entry& e) {
    std::string text = terminalText(e.timeText) + "  " +
                       (e.account.empty() ? "-" : terminalText(e.account)) + "  ";
    std::string message = e.message;
    std::erase(message, '\r');
    for (char c : terminalText(message, true)) {
        text += c;
        if (c == '\n') text += "    ";
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
    return text + "\n";
}

}  // namespace

int cmdLog(const std::vector<std::string>& argv) {
    Args args = parseArgs(argv);
    args.allowOnly({"since"});
    if (args.words.size() != 1) throw UsageError("log takes one DIR");
    std::optional<DateTime> since;
    if (auto text = args.option("since")) {
        since = parseDateTime(*text);
        if (*since == kUnreadableDateTime)
            throw UsageError("--since takes a date such as 2024-3-5 or \"2024-03-05 07:08:09\"");
    }
    const fs::path file = errorLogPath(fs::absolute(args.words[0]).lexically_normal());
    if (const std::string problem = irregularFileProblem(file); !problem.empty()) {
        std::fprintf(stderr, "atrium-admin log: %s\n", problem.c_str());
        return 1;
    }
    TableFile log;
    if (!log.open(file)) {
        const std::string refused = refusedLinkReason();
        std::fprintf(stderr, "atrium-admin log: %s %s%s\n", file.c_str(),
                     !refused.empty()   ? "cannot be opened"
                     : fs::exists(file) ? "is no error log that can be read"
                                        : "does not exist",
                     refused.c_str());
        return 1;
    }
    std::vector<Entry> entries;
    for (bool more = log.first(); more; more = log.next()) {
        Entry e{{},
                log.read("时间").value_or(""),
                log.read("帐号").value_or(""),
                log.read("信息").value_or("")};
        e.time = parseDateTime(e.timeText);
        if (!since || !earlier(e.time, *since)) entries.push_back(std::move(e));
    }
    // The log keeps the order of writing; a clock set back must not put an entry out of place.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return earlier(a.time, b.time); });
    for (const Entry& e : entries) std::fputs(entryText(e).c_str(), stdout);
    return 0;
}

}  // namespace atrium::admin
