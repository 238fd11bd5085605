#pragma once
// Passwords typed by the administrator: read from standard input, never from the command line
// (which other users of the machine can list).
#include <cstddef>
#include <optional>
#include <string>

namespace atrium::admin {

// The longest password taken, in bytes: far beyond any typed one, and a bound on what an
// endless input can make the command read.
inline constexpr size_t kMaxPasswordBytes = 1024;

// One line of standard input. From a terminal the prompt goes to standard error and the typing
// is not echoed; when `confirm` is set it is asked twice and must match. Nothing at the end of
// the input, for a password longer than kMaxPasswordBytes or holding a NUL character, or when
// the two differ (said on standard error with `command`).
std::optional<std::string> readPassword(const char* command, const std::string& prompt,
                                        bool confirm);

}  // namespace atrium::admin
