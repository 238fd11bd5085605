/*
 * Stores per-key use counts from the search palette as a text file. The file has a fixed first
 * line, then one line per key, sorted by key, holding the count, the last-use time and the key
 * escaped onto a single printable line. Reading is all or nothing: parseUsageFile returns an empty
 * record for a wrong first line, any malformed line, a repeated key or more than kUsageKeysKept
 * keys. noteUse updates and trims the record in memory, and writeUsageFile writes the whole text
 * atomically.
 */
#include "search/usage.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

#include "config/refused_link.h"
#include "platform/atomic_file.h"

namespace atrium {
namespace {

// Compared as a whole: any other first line makes parseUsageFile return an empty record.
constexpr char kFirstLine[] = "atrium search usage 1";

// Upper-case digits indexed by a 4-bit value; unescaped also accepts lower-case ones.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// The bytes of a line break of Unicode's own, which some programs honour: NEL, LINE SEPARATOR
// and PARAGRAPH SEPARATOR in UTF-8.
bool startsUnicodeBreak(std::string_view text) {
    return text.starts_with("\xC2\x85") || text.starts_with("\xE2\x80\xA8") ||
           text.starts_with("\xE2\x80\xA9");
}

// A key as one line of printable text: "\\", "\t", "\n" and "\r" as ever, any other control
// byte and the bytes of a Unicode line break as "\xHH".
std::string escaped(const std::string& key) {
    std::string out;
    std::size_t breakBytes = 0;  // bytes of a Unicode line break still to write escaped
    // For example "a<TAB>b" becomes the four characters a, backslash, t, b, and a byte 0x1B
    // becomes \x1B.
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        // The check runs only between sequences. The continuation bytes alone would not match
        // startsUnicodeBreak, so the counter carries the \xHH form across all the bytes: 2 for the
        // sequence starting 0xC2, and 3 for the others.
        if (breakBytes == 0 && startsUnicodeBreak(std::string_view(key).substr(i)))
            breakBytes = c == 0xC2 ? 2 : 3;
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F || breakBytes > 0) {
            // Break bytes are all 0x80 or above, so without the counter they would be copied as
            // they are instead of reaching this branch.
            out += "\\x";
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 0x0F];
        } else {
            out += static_cast<char>(c);
        }
        if (breakBytes > 0) --breakBytes;
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses escaped. It fails on a trailing backslash, an unknown escape, an \x without two hex
// digits, or an empty result. Example: "a\x4" fails because only two characters remain from the x
// on. parseUsageFile then drops the whole file.
bool unescaped(const std::string& text, std::string& key) {
    key.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            key += text[i];
            continue;
        }
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\':
                key += '\\';
                break;
            case 't':
                key += '\t';
                break;
            case 'n':
                key += '\n';
                break;
            case 'r':
                key += '\r';
                break;
            case 'x': {
                if (text.size() - i < 3) return false;
                const int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
                if (high < 0 || low < 0) return false;
                key += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    return !key.empty();
}

// from_chars must consume the whole text, so an empty field, spaces, a leading plus or trailing
// characters fail; a parsed negative is refused by the last test.
bool number(const std::string& text, int64_t& value) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && value >= 0;
}

// "count<TAB>last<TAB>key"
bool parseLine(const std::string& line, std::string& key, Usage& usage) {
    // The key is everything after the second tab; count must be at least 1, while lastUsed may be
    // 0.
    const std::size_t a = line.find('\t');
    if (a == std::string::npos) return false;
    const std::size_t b = line.find('\t', a + 1);
    if (b == std::string::npos) return false;
    return number(line.substr(0, a), usage.count) && usage.count > 0 &&
           number(line.substr(a + 1, b - a - 1), usage.lastUsed) &&
           unescaped(line.substr(b + 1), key);
}

}  // namespace

// Example: account "ops.2" gives lib/search_ops%2E2.txt. Each byte of a non-ASCII character gets
// its own %XX, and "%" itself is escaped, so different accounts give different names.
std::filesystem::path usageFilePath(const std::filesystem::path& programDir,
                                    const std::string& account) {
    static const char digits[] = "0123456789ABCDEF";
    std::string name = "search_";
    for (unsigned char c : account) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (plain) {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += digits[c >> 4];
            name += digits[c & 0x0f];
        }
    }
    return programDir / "lib" / (name + ".txt");
}

std::string usageFileText(const UsageRecord& record) {
    // Sorting pointers to the map's entries by key gives the same text for the same record
    // whatever the map's iteration order, without copying keys.
    std::vector<const UsageRecord::value_type*> rows;
    rows.reserve(record.size());
    for (const auto& row : record) rows.push_back(&row);
    std::sort(rows.begin(), rows.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    std::string text = std::string(kFirstLine) + "\n";
    for (const auto* row : rows)
        text += std::to_string(row->second.count) + "\t" + std::to_string(row->second.lastUsed) +
                "\t" + escaped(row->first) + "\n";
    return text;
}

UsageRecord parseUsageFile(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    // An empty text, or one whose first line differs, is an empty record.
    if (!std::getline(in, line) || line != kFirstLine) return {};
    UsageRecord record;
    while (std::getline(in, line)) {
        std::string key;
        Usage usage;
        // One bad line or a repeated key discards every line, not just that one.
        if (!parseLine(line, key, usage) || record.count(key)) return {};
        record.emplace(std::move(key), usage);
    }
    // A file with more keys than noteUse ever keeps is refused as a whole as well.
    if (record.size() > kUsageKeysKept) return {};
    return record;
}

UsageRecord readUsageFile(const std::filesystem::path& file) {
    const auto text = readWholeFile(file, 1u << 20);
    return text ? parseUsageFile(*text) : UsageRecord{};
}

bool writeUsageFile(const std::filesystem::path& file, const UsageRecord& record) {
    std::error_code ec;
    // Creates lib/ and any missing parents, so the first write for an account can succeed.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (writeFileAtomically(file, usageFileText(record))) return true;
    reportRefusedLink();
    return false;
}

void noteUse(UsageRecord& record, const std::string& key, int64_t now) {
    // operator[] inserts a zero Usage for a new key, so its first use gives count 1.
    Usage& usage = record[key];
    ++usage.count;
    // max keeps lastUsed from moving back when the workstation clock is set back.
    usage.lastUsed = std::max(usage.lastUsed, now);
    // Example: a record of 2000 keys plus a new key holds 2001. The loop erases the entry with the
    // smallest lastUsed other than `key`, which is never a candidate, leaving 2000.
    while (record.size() > kUsageKeysKept) {
        auto oldest = record.end();
        for (auto it = record.begin(); it != record.end(); ++it)
            if (it->first != key &&
                (oldest == record.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        record.erase(oldest);
    }
}

}  // namespace atrium
