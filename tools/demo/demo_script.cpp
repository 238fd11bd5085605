/*
 * Cuts SQL scripts into statements and fills in their date markers. expandDateMarkers replaces
 * each {{date±N}} with the date N days from `now` and each {{time±N}} with the date and time N
 * minutes from it, throwing std::invalid_argument for a malformed marker. splitSqlScript splits
 * text at semicolons outside quoted text and bracketed names, dropping -- comments. addMinutes
 * does the calendar arithmetic for time markers with std::chrono.
 */
#include "demo/demo_script.h"

#include <charconv>
#include <chrono>
#include <optional>
#include <stdexcept>

namespace atrium::demo {
namespace {

std::string_view trimmed(std::string_view text) {
    const char* spaces = " \t\r\n";
    size_t begin = text.find_first_not_of(spaces);
    if (begin == std::string_view::npos) return {};
    // Text made only of spaces gives an empty view.
    return text.substr(begin, text.find_last_not_of(spaces) - begin + 1);
}

// The signed whole number of a marker's offset ("", "-7", "+3"); nullopt when it is none.
std::optional<long long> markerOffset(std::string_view text) {
    // "" gives 0, "+3" gives 3 and "-7" gives -7; a sign followed by digits is required, so "7" or
    // a lone "+" is rejected.
    if (text.empty()) return 0;
    if (text.size() < 2 || (text[0] != '-' && text[0] != '+')) return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return text[0] == '-' ? -value : value;
}

std::string expandMarker(std::string_view marker, const DateTime& now) {
    // "date-7" gives the day a week before now; "time+30" gives now plus 30 minutes. A bad offset
    // leaves the loop and reaches the throw, as an unknown kind does.
    for (std::string_view kind : {"date", "time"}) {
        if (marker.substr(0, kind.size()) != kind) continue;
        std::optional<long long> offset = markerOffset(marker.substr(kind.size()));
        if (!offset) break;
        if (kind == "date") return dateAfterDays(now, static_cast<int>(*offset));
        return formatDateTime(addMinutes(now, *offset));
    }
    throw std::invalid_argument("unknown date marker {{" + std::string(marker) + "}}");
}

}  // namespace

std::vector<std::string> splitSqlScript(std::string_view script) {
    std::vector<std::string> statements;
    std::string current;
    auto finish = [&] {
        std::string_view statement = trimmed(current);
        if (!statement.empty()) statements.emplace_back(statement);
        current.clear();
    };
    char closing = 0;  // the character that ends the quoted text or bracketed name we are in
    for (size_t i = 0; i < script.size(); ++i) {
        char c = script[i];
        if (closing) {
            // Inside quotes only the closing character counts, so a doubled '' closes and at once
            // reopens the text, and a ';' inside never splits.
            if (c == closing) closing = 0;
        } else if (c == '\'') {
            closing = '\'';
        } else if (c == '[') {
            closing = ']';
        } else if (c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
            // The comment up to its newline becomes a single newline; the loop's ++i then steps
            // past the newline itself.
            size_t end = script.find('\n', i);
            i = end == std::string_view::npos ? script.size() : end;
            current += '\n';
            continue;
        } else if (c == ';') {
            // The semicolon itself is not kept in the statement.
            finish();
            continue;
        }
        current += c;
    }
    // A last statement without a trailing semicolon is still kept; empty or blank statements are
    // dropped.
    finish();
    return statements;
}

// Markers are found anywhere, inside quoted text as well, since no SQL is parsed here.
std::string expandDateMarkers(std::string_view script, const DateTime& now) {
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t open = script.find("{{", pos);
        if (open == std::string_view::npos) break;
        size_t close = script.find("}}", open + 2);
        if (close == std::string_view::npos)
            throw std::invalid_argument("unclosed date marker: " +
                                        std::string(script.substr(open, 20)));
        out.append(script.substr(pos, open - pos));
        out += expandMarker(script.substr(open + 2, close - open - 2), now);
        pos = close + 2;
    }
    out.append(script.substr(pos));
    return out;
}

DateTime addMinutes(const DateTime& value, long long minutes) {
    using namespace std::chrono;
    sys_days day = year_month_day{year{value.year}, month{static_cast<unsigned>(value.month)},
                                  std::chrono::day{static_cast<unsigned>(value.day)}};
    // The minutes are added before normalising, so 23:50 plus 15 minutes becomes 00:05 of the next
    // day; negative minutes move back over day boundaries the same way.
    sys_seconds time = day + hours{value.hour} + std::chrono::minutes{value.minute + minutes} +
                       seconds{value.second};
    // floor rather than truncation keeps a time before the epoch on its own day, not the next one.
    sys_days newDay = floor<days>(time);
    year_month_day date{newDay};
    hh_mm_ss<seconds> clock{time - newDay};
    return DateTime{static_cast<int>(date.year()),
                    static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(static_cast<unsigned>(date.day())),
                    static_cast<int>(clock.hours().count()),
                    static_cast<int>(clock.minutes().count()),
                    static_cast<int>(clock.seconds().count())};
}

}  // namespace atrium::demo
