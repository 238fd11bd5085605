#pragma once
// How often and when a user last opened each result from the search palette, by the result's
// key. Kept per user in a small text file under lib/, rewritten atomically; a file that cannot
// be read as a whole counts as no use at all (a fresh start).
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace atrium {

struct Usage {
    int64_t count = 0;
    int64_t lastUsed = 0;  // seconds since 1970 (workstation clock)
    friend bool operator==(const Usage&, const Usage&) = default;
};

using UsageRecord = std::unordered_map<std::string, Usage>;

// At most this many keys are kept; the least recently used go first.
inline constexpr std::size_t kUsageKeysKept = 2000;

// lib/search_<account>.txt below the program directory; characters of the account other than
// ASCII letters, digits, "_" and "-" are written as %XX of their UTF-8 bytes.
std::filesystem::path usageFilePath(const std::filesystem::path& programDir,
                                    const std::string& account);

std::string usageFileText(const UsageRecord& record);
// Nothing usable (an unknown first line, a damaged line) gives an empty record.
UsageRecord parseUsageFile(const std::string& text);

UsageRecord readUsageFile(const std::filesystem::path& file);
bool writeUsageFile(const std::filesystem::path& file, const UsageRecord& record);

// One more use of `key` at `now`; beyond kUsageKeysKept keys the least recently used is dropped.
void noteUse(UsageRecord& record, const std::string& key, int64_t now);

}  // namespace atrium
