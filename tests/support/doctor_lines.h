#pragma once
// The output of `atrium-admin doctor`: one line per check, its level in the first eight columns
// ("ok      ", "warning ", "error   ") and then what it found.
#include <string>

namespace atrium::test {

// The first line whose text after the level begins with `check`; "" when there is none.
std::string doctorLine(const std::string& out, const std::string& check);

}  // namespace atrium::test
