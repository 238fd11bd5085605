#pragma once
// The login component's work without windows: opening the installation's database, checking an
// account and password, and writing the logged-in user's file.
#include <filesystem>
#include <string>

#include "accounts.h"

namespace atrium {

class DbConnection;

// Opens the company database of the installation in `dir` from its settings file, each of its
// statements then limited to the time connecting may take. "" when it is open, else the message
// for the user (a missing or damaged settings file, a server that did not answer, no
// connection).
std::string openInstallationDatabase(DbConnection& db, const std::filesystem::path& dir);

// The message for a server that did not answer within `seconds`.
std::string noAnswerMessage(int seconds);

// The verdict on the account and password; AdministratorSpelledOtherwise for any spelling of the
// built-in administrator while system_password holds a row for it not spelled as AdminAccount.
LoginVerdict verifyLogin(DbConnection& db, const std::string& account, const std::string& password);

// Writes lib/userinfo.dat for the account: the company name of the file it replaces (empty
// when there was none), "", the account, "", "". False when the file could not be written.
bool writeLoggedInUser(const std::filesystem::path& dir, const std::string& account);

}  // namespace atrium
