/*
 * Walks a connection string as key=value attributes separated by ';', where a braced value may
 * hold ';' and "}}" stands for a brace. connectionStringForDriver rebuilds the string piece by
 * piece, converting to GBK everything except the values of path attributes.
 * connectionStringAttribute uses the same splitting to find one attribute's value. Both depend on
 * valueEnd to find where a value stops.
 */
#include "db/connection_string_text.h"

#include <algorithm>
#include <array>

#include "text/ascii.h"
#include "text/gbk.h"

namespace atrium {
namespace {

// Only ' ' is trimmed; tabs and other blanks stay part of the key.
std::string_view trimmed(std::string_view key) {
    while (!key.empty() && key.front() == ' ') key.remove_prefix(1);
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    return key;
}

bool isPathKey(std::string_view key) {
    key = trimmed(key);
    static constexpr std::array<std::string_view, 5> kPathKeys = {"database", "dbq", "loadext",
                                                                  "defaultdir", "sourcedb"};
    for (std::string_view path : kPathKeys)
        if (equalsIgnoringAsciiCase(key, path)) return true;
    return false;
}

// The end of the value starting at `from`: the ';' that closes it, or the end of the text.
size_t valueEnd(std::string_view text, size_t from) {
    size_t i = from;
    while (i < text.size() && text[i] == ' ') ++i;
    // For a braced value, skip to the closing brace, stepping over each "}}"; with no closing
    // brace the scan reaches the end and the value runs to the end of the text.
    if (i < text.size() && text[i] == '{') {
        for (++i; i < text.size(); ++i) {
            if (text[i] != '}') continue;
            if (i + 1 < text.size() && text[i + 1] == '}') {
                ++i;
                continue;
            }
            break;
        }
    }
    // Any text between the closing brace and the next ';' still belongs to the value.
    size_t end = text.find(';', i);
    return end == std::string_view::npos ? text.size() : end;
}

}  // namespace

std::string connectionStringForDriver(std::string_view utf8) {
    std::string out;
    size_t at = 0;
    while (at < utf8.size()) {
        const size_t semicolon = utf8.find(';', at);
        const size_t equals = utf8.find('=', at);
        // A piece with no '=' before its ';' (such as "ODBC") is copied converted; empty pieces
        // survive too: in "A=1;;B=2" the empty piece between the semicolons is written back as
        // ";".
        if (equals == std::string_view::npos || equals > semicolon) {  // "ODBC", or nothing
            const size_t end = semicolon == std::string_view::npos ? utf8.size() : semicolon;
            out += utf8ToGbk(utf8.substr(at, end - at));
            // A ';' is written only where the input had one, so a string without a trailing ';'
            // gains none.
            if (end < utf8.size()) out += ';';
            at = end + 1;
            continue;
        }
        const std::string_view key = utf8.substr(at, equals - at);
        const size_t end = valueEnd(utf8, equals + 1);
        const std::string_view value = utf8.substr(equals + 1, end - equals - 1);
        out += utf8ToGbk(key);
        out += '=';
        // Path values are copied byte for byte as UTF-8; the key name itself is still converted.
        out += isPathKey(key) ? std::string(value) : utf8ToGbk(value);
        if (end < utf8.size()) out += ';';
        at = end + 1;
    }
    return out;
}

std::optional<std::string> connectionStringAttribute(std::string_view text, std::string_view key) {
    size_t at = 0;
    while (at < text.size()) {
        // Clamping npos to the text size makes at = size + 1 on the last piece, which ends the
        // loop.
        const size_t semicolon = std::min(text.find(';', at), text.size());
        const size_t equals = text.find('=', at);
        if (equals == std::string_view::npos || equals > semicolon) {
            at = semicolon + 1;
            continue;
        }
        const size_t end = valueEnd(text, equals + 1);
        // The first matching attribute wins when a key is repeated; the value is trimmed of spaces
        // but keeps its braces.
        if (equalsIgnoringAsciiCase(trimmed(text.substr(at, equals - at)), trimmed(key)))
            return std::string(trimmed(text.substr(equals + 1, end - equals - 1)));
        at = end + 1;
    }
    return std::nullopt;
}

}  // namespace atrium
