/*
 * Loads the host installation's user file and gives its login account, or nothing when that read
 * does not report Ok.
 */
#include "user_account.h"

#include "config/installation_files.h"
#include "host.h"

namespace atrium::component {

std::optional<std::string> loggedInAccount() {
    const SealedFileRead user = loadInstallationFile(hostInstallationDirectory(), userInfoSpec());
    if (user.status != SealedFileStatus::Ok) return std::nullopt;
    return userInfoFrom(user.values).loginAccount;
}

}  // namespace atrium::component
