#pragma once
// Building SQL text. Every text value that stands between single quotes in a statement goes
// through sqlQuote, so a value holding ' (an account, a module name) stays one value.
#include <string>
#include <string_view>

namespace atrium {

// The value with every ' doubled, ready to stand between single quotes.
std::string sqlQuote(std::string_view value);

}  // namespace atrium
