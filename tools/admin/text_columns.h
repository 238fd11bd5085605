#pragma once
// Lines of aligned columns for the terminal, where a Chinese character takes two columns.
#include <string>
#include <string_view>
#include <vector>

namespace atrium::admin {

// The columns a UTF-8 text takes on a terminal: two for East Asian wide characters, one for
// any other character.
size_t displayWidth(std::string_view text);

// Each row as one line, every column padded to its widest cell and the columns two spaces apart
// (no spaces at the end of a line).
std::string alignedColumns(const std::vector<std::vector<std::string>>& rows);

}  // namespace atrium::admin
