#include "search/usage.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

#include "platform/atomic_file.h"

namespace atrium {
namespace {

constexpr char kFirstLine[] = "atrium search usage 1";

std::string escaped(const std::string& key) {
    std::string out;
    for (char c : key) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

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
            default:
                return false;
        }
    }
    return !key.empty();
}

bool number(const std::string& text, int64_t& value) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && value >= 0;
}

// "count<TAB>last<TAB>key"
bool parseLine(const std::string& line, std::string& key, Usage& usage) {
    const std::size_t a = line.find('\t');
    if (a == std::string::npos) return false;
    const std::size_t b = line.find('\t', a + 1);
    if (b == std::string::npos) return false;
    return number(line.substr(0, a), usage.count) && usage.count > 0 &&
           number(line.substr(a + 1, b - a - 1), usage.lastUsed) &&
           unescaped(line.substr(b + 1), key);
}

}  // namespace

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
    if (!std::getline(in, line) || line != kFirstLine) return {};
    UsageRecord record;
    while (std::getline(in, line)) {
        std::string key;
        Usage usage;
        if (!parseLine(line, key, usage) || record.count(key)) return {};
        record.emplace(std::move(key), usage);
    }
    if (record.size() > kUsageKeysKept) return {};
    return record;
}

UsageRecord readUsageFile(const std::filesystem::path& file) {
    const auto text = readWholeFile(file, 1u << 20);
    return text ? parseUsageFile(*text) : UsageRecord{};
}

bool writeUsageFile(const std::filesystem::path& file, const UsageRecord& record) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    return writeFileAtomically(file, usageFileText(record));
}

void noteUse(UsageRecord& record, const std::string& key, int64_t now) {
    Usage& usage = record[key];
    ++usage.count;
    usage.lastUsed = std::max(usage.lastUsed, now);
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
