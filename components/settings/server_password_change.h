#pragma once
// The password change where every person signs in to the company server as themselves: the
// password is the server's, so the change goes to the server on the person's own connection
// (a verifier made here, never the password) and no password material goes into the company
// tables.
#include <filesystem>
#include <string>

#include "accounts.h"
#include "company/connection_settings.h"

namespace atrium {

// Where the person's password lives: the installation's connection settings and its folder.
struct ServerPasswordPlace {
    ConnectionSettings settings;
    std::filesystem::path programDir;
};

// How signing in afresh with a password went.
enum class ServerSignIn { Accepted, Refused, Unreachable };

// Signs in as `account` with `password` on a short connection of its own (the shell's stays as
// it is) and closes it again. A sign-in the server refuses (wrong password, unknown login) is
// Refused; one that did not reach an answer (no server, no driver) is Unreachable.
ServerSignIn trySignIn(const ServerPasswordPlace& place, const std::string& account,
                       const std::string& password);

// Checks the old password by signing in afresh with it, then the new one as the company-table
// change does (not empty, repeated alike), changes the person's server password with a statement
// on `db` (the person's own connection) and hands the shell the new sign-in for its next
// connections. A server that cannot be reached is told as an unreadable database.
PasswordChange changeServerPassword(SqlRunner& db, const ServerPasswordPlace& place,
                                    const std::string& account, const std::string& oldPassword,
                                    const std::string& newPassword, const std::string& repeated);

}  // namespace atrium
