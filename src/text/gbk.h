#pragma once
// The GBK edge: every text inside the program is UTF-8; GBK (code page 936) bytes exist only
// where the system meets the database driver, INI files, plug-ins and the cipher.
#include <string>
#include <string_view>

namespace atrium {

// UTF-8 to GBK. A character GBK cannot represent (or a malformed UTF-8 sequence) becomes '?'.
std::string utf8ToGbk(std::string_view utf8);

// True when `utf8` is well-formed UTF-8 whose every character GBK holds, so that it comes back
// from the database exactly as it was given (false for "x😀", which would be stored as "x?").
bool gbkHolds(std::string_view utf8);

// GBK to UTF-8. Bytes that do not decode become U+FFFD; nothing is dropped silently.
std::string gbkToUtf8(std::string_view gbk);

}  // namespace atrium
