#pragma once
// INI (private profile) files with the meaning of the Windows GetPrivateProfileString and
// WritePrivateProfileString calls. Texts are UTF-8 in the program and GBK on disk (a file that
// starts with a UTF-8 byte-order mark is read and written as UTF-8).
//
// Reading: section and key names match ASCII case-insensitively with surrounding blanks
// trimmed; only the first section of a name counts; the value is trimmed and loses one pair of
// matching surrounding quotes (double or single); lines whose first non-blank character is ';'
// are comments. A missing file, section or key, or a key line without '=', gives the default.
//
// Writing keeps every other byte of the file: comments, other sections, their order and the
// line-end style (a new file uses CRLF). The first matching key is replaced in place; a missing
// key goes after the last key line of its section; a missing section goes at the end. The file
// is created when missing and always rewritten atomically.
#include <filesystem>
#include <string>
#include <string_view>

namespace atrium {

std::string readIniValue(const std::filesystem::path& file, std::string_view section,
                         std::string_view key, std::string_view defaultValue);

// False when the file could not be read or written, or when a name or the value would break
// the file's line structure (a line break anywhere, '=' in the key, ']' in the section name,
// an empty key, a key beginning with ';' or '['). A file that holds the value already is left
// untouched.
bool writeIniValue(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, std::string_view value);

}  // namespace atrium
