#pragma once
// The logged-in account, from the user file of the host's installation.
#include <optional>
#include <string>

namespace atrium::component {

// Nothing when the user file cannot be read.
std::optional<std::string> loggedInAccount();

}  // namespace atrium::component
