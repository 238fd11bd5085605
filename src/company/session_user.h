#pragma once
// The user of the running session: the account the login wrote to the user file, read once
// when the start-up reads that file and handed to what works for the user.
#include <filesystem>
#include <string>

#include "config/installation_files.h"
#include "config/process_state.h"

namespace atrium {

struct SessionUser {
    std::string account;  // loginAccount of lib/userinfo.dat, or the person signed in
};

// Where every person signs in to the server as themselves, the session's user is the person
// the server knows: the user file could be rewritten by anyone who may write it.
inline SessionUser sessionUserOf(const UserInfo& user) {
    if (const auto& person = processState().signIn) return {person->account};
    return {user.loginAccount};
}

// The user that the user file under `programDir` names; a file that cannot be read fails as in
// readUserInfo.
inline SessionUser readSessionUser(const std::filesystem::path& programDir) {
    return sessionUserOf(readUserInfo(programDir));
}

}  // namespace atrium
