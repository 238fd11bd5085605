#pragma once
// Lines of aligned columns for the terminal, where a Chinese character takes two columns.
#include <string>
#include <string_view>
#include <vector>

namespace atrium::admin {

// The text as it may go to a terminal: a control character (U+0000 to U+001F, U+007F, U+0080 to
// U+009F) is shown as \xNN or \u00NN and a byte that is no UTF-8 as \xNN, so that no stored
// name or message can move the cursor, change colours or retitle the window. With
// `keepNewlines` a line feed stays one.
std::string terminalText(std::string_view text, bool keepNewlines = false);

// The columns a UTF-8 text takes on a terminal: two for East Asian wide characters, one for
// any other character.
size_t displayWidth(std::string_view text);

// Each row as one line, every column padded to its widest cell and the columns two spaces apart
// (no spaces at the end of a line).
std::string alignedColumns(const std::vector<std::vector<std::string>>& rows);

}  // namespace atrium::admin
