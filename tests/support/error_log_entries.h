#pragma once
// The entries of an installation's failure log (lib/errorlog.dat), as the program wrote them.
#include <filesystem>
#include <string>
#include <vector>

namespace atrium::test {

// The messages of the log, oldest first; none when the log is missing or cannot be read.
std::vector<std::string> errorLogMessages(const std::filesystem::path& installation);

}  // namespace atrium::test
