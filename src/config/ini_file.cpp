#include "config/ini_file.h"

#include <optional>
#include <system_error>
#include <vector>

#include "config/refused_link.h"
#include "platform/atomic_file.h"
#include "text/ascii.h"
#include "text/gbk.h"

namespace atrium {
namespace {

// Preference files hold a few dozen keys; anything near this size is no INI file of ours.
constexpr std::uintmax_t kIniReadLimit = 4u << 20;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t\v\f\r";

std::string_view trim(std::string_view s) {
    size_t begin = s.find_first_not_of(kBlanks);
    if (begin == std::string_view::npos) return {};
    size_t end = s.find_last_not_of(kBlanks);
    return s.substr(begin, end - begin + 1);
}

std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

struct IniLine {
    enum class Kind { Other, Section, Key };
    std::string bytes;  // as on disk, without the line end
    std::string end;    // "\r\n", "\n", or "" for a last line without one
    Kind kind = Kind::Other;
    std::string name;                  // section or key name, UTF-8, trimmed
    std::optional<std::string> value;  // key value, UTF-8; none for a key line without '='
};

struct IniDocument {
    bool utf8 = false;  // the file starts with a UTF-8 byte-order mark
    std::vector<IniLine> lines;

    std::string toText(std::string_view disk) const {
        return utf8 ? std::string(disk) : gbkToUtf8(disk);
    }
    std::string toDisk(std::string_view text) const {
        return utf8 ? std::string(text) : utf8ToGbk(text);
    }
    // New lines follow the file's own style; a file without any line end gets CRLF.
    std::string lineEnd() const {
        for (const auto& line : lines)
            if (!line.end.empty()) return line.end;
        return "\r\n";
    }
};

void classify(const IniDocument& doc, IniLine& line) {
    // Decoding before looking for '[' and ']' matters: ']' (0x5D) can be the second byte of a
    // GBK character. '=' and ';' cannot, but one rule for all is simpler.
    const std::string text = doc.toText(line.bytes);
    std::string_view t = trim(text);
    if (t.empty() || t.front() == ';') return;
    if (t.front() == '[') {
        line.kind = IniLine::Kind::Section;
        size_t close = t.find(']');
        line.name = trim(t.substr(1, close == std::string_view::npos ? t.npos : close - 1));
        return;
    }
    line.kind = IniLine::Kind::Key;
    size_t eq = t.find('=');
    line.name = trim(t.substr(0, eq));
    if (eq != std::string_view::npos) line.value = std::string(unquote(trim(t.substr(eq + 1))));
}

IniDocument parse(std::string_view content) {
    IniDocument doc;
    if (content.starts_with(kUtf8Bom)) {
        doc.utf8 = true;
        content.remove_prefix(kUtf8Bom.size());
    }
    while (!content.empty()) {
        IniLine line;
        size_t nl = content.find('\n');
        std::string_view body = content.substr(0, nl);
        if (nl != std::string_view::npos) {
            line.end = (!body.empty() && body.back() == '\r') ? "\r\n" : "\n";
            if (line.end.size() == 2) body.remove_suffix(1);
            content.remove_prefix(nl + 1);
        } else {
            content = {};
        }
        line.bytes = body;
        classify(doc, line);
        doc.lines.push_back(std::move(line));
    }
    return doc;
}

std::string serialize(const IniDocument& doc) {
    std::string out = doc.utf8 ? std::string(kUtf8Bom) : std::string();
    for (const auto& line : doc.lines) out += line.bytes + line.end;
    return out;
}

// Where a key stands: only the first section of the name counts, as on Windows.
struct Location {
    std::optional<size_t> section;  // the section's header line
    std::optional<size_t> key;      // the first line of the key in that section
    size_t lastKeyLine = 0;         // the section's last key line, else its header line
};

Location locate(const IniDocument& doc, std::string_view section, std::string_view key) {
    Location at;
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        const IniLine& line = doc.lines[i];
        if (line.kind == IniLine::Kind::Section) {
            if (at.section) break;
            if (equalsIgnoringAsciiCase(line.name, section)) at.section = at.lastKeyLine = i;
        } else if (line.kind == IniLine::Kind::Key && at.section) {
            at.lastKeyLine = i;
            if (!at.key && equalsIgnoringAsciiCase(line.name, key)) at.key = i;
        }
    }
    return at;
}

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

bool writable(std::string_view section, std::string_view key, std::string_view value) {
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return false;
    if (section.find(']') != std::string_view::npos) return false;
    if (key.empty() || key.front() == ';' || key.front() == '[') return false;
    return key.find('=') == std::string_view::npos;
}

IniLine plainLine(std::string bytes, std::string end) {
    IniLine line;
    line.bytes = std::move(bytes);
    line.end = std::move(end);
    return line;
}

}  // namespace

std::string readIniValue(const std::filesystem::path& file, std::string_view section,
                         std::string_view key, std::string_view defaultValue) {
    key = trim(key);
    if (key.empty()) return std::string(defaultValue);
    auto content = readWholeFile(file, kIniReadLimit);
    if (!content) return std::string(defaultValue);
    IniDocument doc = parse(*content);
    Location at = locate(doc, trim(section), key);
    if (!at.key || !doc.lines[*at.key].value) return std::string(defaultValue);
    return *doc.lines[*at.key].value;
}

bool writeIniValue(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, std::string_view value) {
    section = trim(section);
    key = trim(key);
    if (!writable(section, key, value)) return false;

    std::error_code ec;
    bool exists = std::filesystem::exists(file, ec);
    if (ec) return false;
    std::optional<std::string> content =
        exists ? readWholeFile(file, kIniReadLimit) : std::string();
    if (!content) {  // never replace a file we could not read
        reportRefusedLink();
        return false;
    }

    IniDocument doc = parse(*content);
    const std::string end = doc.lineEnd();
    Location at = locate(doc, section, key);
    if (at.key) {
        // Keep the line as written up to its '=' (its spelling and spacing of the key).
        IniLine& line = doc.lines[*at.key];
        size_t eq = line.bytes.find('=');
        line.bytes = (eq == std::string::npos ? line.bytes + "=" : line.bytes.substr(0, eq + 1)) +
                     doc.toDisk(value);
    } else if (at.section) {
        // The line it follows may be the file's last one, without a line end.
        if (doc.lines[at.lastKeyLine].end.empty()) doc.lines[at.lastKeyLine].end = end;
        doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(at.lastKeyLine + 1),
                         plainLine(doc.toDisk(key) + "=" + doc.toDisk(value), end));
    } else {
        if (!doc.lines.empty() && doc.lines.back().end.empty()) doc.lines.back().end = end;
        doc.lines.push_back(plainLine("[" + doc.toDisk(section) + "]", end));
        doc.lines.push_back(plainLine(doc.toDisk(key) + "=" + doc.toDisk(value), end));
    }
    std::string rewritten = serialize(doc);
    // The value is there already: the file stays as it is (no disk write, its time unchanged).
    if (exists && rewritten == *content) return true;
    if (writeFileAtomically(file, rewritten)) return true;
    reportRefusedLink();
    return false;
}

}  // namespace atrium
