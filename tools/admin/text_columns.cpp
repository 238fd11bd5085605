/*
 * Makes stored text fit to print on a terminal and lays rows out as aligned columns. terminalText
 * walks the bytes with sequenceLength and escapes control characters and bytes that start no
 * well-formed UTF-8 sequence. displayWidth decodes code points with nextCodePoint and counts two
 * columns for those isWide takes as wide. alignedColumns measures every cell with displayWidth in
 * a first pass, then pads each cell in a second.
 */
#include "text_columns.h"

#include <algorithm>
#include <cstdio>

namespace atrium::admin {
namespace {

// Decodes the UTF-8 character at `i` and moves `i` past it; a stray byte counts as itself.
char32_t nextCodePoint(std::string_view text, size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // Only the lead byte sets the length, so a lone continuation byte (0x80 to 0xBF) counts as one
    // character, and so does a sequence cut short by the end of the text.
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || i + length > text.size()) {
        ++i;
        return lead;
    }
    // The mask keeps the lead's payload bits. For example, 中 is E4 B8 AD: 0xE4 & 0x0F gives 0x4,
    // then (0x4<<6)|0x38 gives 0x138, then (0x138<<6)|0x2D gives 0x4E2D.
    char32_t c = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    return c;
}

bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// The length of the well-formed UTF-8 sequence at `i`, 0 when the byte there starts none.
size_t sequenceLength(std::string_view text, size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The leads 0xC0 and 0xC1 and those from 0xF5 up give 0, as does any continuation byte used as
    // a lead.
    const size_t length = lead < 0x80                   ? 1
                          : lead >= 0xC2 && lead < 0xE0 ? 2
                          : lead >= 0xE0 && lead < 0xF0 ? 3
                          : lead >= 0xF0 && lead < 0xF5 ? 4
                                                        : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    return length;
}

std::string escaped(const char* format, unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

std::string terminalText(std::string_view text, bool keepNewlines) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        const size_t length = sequenceLength(text, i);
        // A bad byte is escaped alone, and the scan goes on at the very next byte, so the bytes
        // after it are checked again as possible leads.
        if (length == 0 || ((byte < 0x20 || byte == 0x7F) && !(keepNewlines && byte == '\n'))) {
            out += escaped("\\x%02X", byte);
            ++i;
        } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            out += escaped("\\u%04X", static_cast<unsigned char>(text[i + 1]));  // C1 control
            i += 2;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

size_t displayWidth(std::string_view text) {
    size_t width = 0;
    for (size_t i = 0; i < text.size();) width += isWide(nextCodePoint(text, i)) ? 2 : 1;
    return width;
}

std::string alignedColumns(const std::vector<std::vector<std::string>>& rows) {
    std::vector<size_t> widths;
    for (const auto& row : rows)
        for (size_t c = 0; c < row.size(); ++c) {
            // Rows may differ in length, so the widths grow to the longest row.
            if (widths.size() <= c) widths.push_back(0);
            widths[c] = std::max(widths[c], displayWidth(row[c]));
        }
    std::string out;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            out += row[c];
            // The last cell of a row gets no padding. With widths[c] = 4 and the cell 中 (width 2),
            // the cell gets 4 - 2 + 2 = 4 spaces.
            if (c + 1 < row.size()) out.append(widths[c] - displayWidth(row[c]) + 2, ' ');
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += '\n';
    }
    return out;
}

}  // namespace atrium::admin
