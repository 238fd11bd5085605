#pragma once
// The bytes of a connection string as the driver receives them. Statements and data travel in
// GBK, but a file path is opened by the driver through the file system, whose names are UTF-8
// here: the values of the path attributes (Database, DBQ, LoadExt, DefaultDir, SourceDB) stay
// UTF-8, everything else of the string becomes GBK.
#include <optional>
#include <string>
#include <string_view>

namespace atrium {

// Attributes are "key=value" pieces between ';'; a value in braces ("{...}", "}}" for a brace
// inside) may hold ';'. Key names compare without regard to case or surrounding spaces.
std::string connectionStringForDriver(std::string_view utf8);

// The value of the attribute `key` (letter case and surrounding spaces ignored), as written
// (a braced value with its braces); nothing when the string does not set it.
std::optional<std::string> connectionStringAttribute(std::string_view text, std::string_view key);

}  // namespace atrium
