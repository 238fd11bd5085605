#pragma once
// The logged-in account, from the user record of the host's installation.
#include <optional>
#include <string>

namespace atrium::component {

// Nothing when the user record cannot be read.
std::optional<std::string> loggedInAccount();

}  // namespace atrium::component
