#pragma once
// Passwords typed by the administrator: read from standard input, never from the command line
// (which other users of the machine can list).
#include <optional>
#include <string>

namespace atrium::admin {

// One line of standard input. From a terminal the prompt goes to standard error and the typing
// is not echoed; when `confirm` is set it is asked twice and must match. Nothing at the end of
// the input or when the two differ (said on standard error with `command`).
std::optional<std::string> readPassword(const char* command, const std::string& prompt,
                                        bool confirm);

}  // namespace atrium::admin
