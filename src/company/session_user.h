#pragma once
// The user of the running session: the account the login wrote to the user file, read once
// when the start-up reads that file and handed to what works for the user.
#include <filesystem>
#include <string>

#include "config/installation_files.h"

namespace atrium {

struct SessionUser {
    std::string account;  // loginAccount of lib/userinfo.dat
};

inline SessionUser sessionUserOf(const UserInfo& user) {
    return {user.loginAccount};
}

// The user that the user file under `programDir` names; a file that cannot be read fails as in
// readUserInfo.
inline SessionUser readSessionUser(const std::filesystem::path& programDir) {
    return sessionUserOf(readUserInfo(programDir));
}

}  // namespace atrium
