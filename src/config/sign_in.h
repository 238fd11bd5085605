#pragma once
// The person signed in to the company server (installations where every person signs in as
// themselves): the account typed at the login and its password. Held in memory only, for the
// connections of this process; never written to a file, a log or a message.
#include <string>

namespace atrium {

struct SignIn {
    std::string account;
    std::string password;

    SignIn() = default;
    SignIn(std::string a, std::string p) : account(std::move(a)), password(std::move(p)) {}
    SignIn(const SignIn&) = default;
    SignIn& operator=(const SignIn&) = default;
    // The password's bytes are wiped when the copy goes.
    ~SignIn();
};

}  // namespace atrium
