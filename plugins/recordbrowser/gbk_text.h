#pragma once
// The plug-in's texts are UTF-8; what crosses to the shell and the driver is GBK.
#include <string>
#include <string_view>

namespace recordbrowser {

// UTF-8 to GBK; a character GBK lacks (or a malformed sequence) becomes '?'.
std::string toGbk(std::string_view utf8);
// GBK to UTF-8; bytes that do not decode become U+FFFD.
std::string fromGbk(std::string_view gbk);

}  // namespace recordbrowser
