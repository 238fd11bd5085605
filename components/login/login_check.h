#pragma once
// The login component's work without windows: opening the installation's database, checking an
// account and password, and writing the logged-in user's file.
#include <filesystem>
#include <string>

#include "accounts.h"

namespace atrium {

class DbConnection;

// The coded message of a settings file that cannot be used ("" when it can).
std::string settingsFileProblem(const std::filesystem::path& dir);

// True when the installation's settings have every person sign in to the server as themselves;
// false also when they cannot be read (settingsFileProblem says why).
bool installationSignsInPersons(const std::filesystem::path& dir);

// Where every person signs in as themselves: opens the company database on `db` with the
// account and password, which the server checks, and judges the account's row (its state, the
// built-in administrator's spelling). Why the server refused is told as far as it says:
// ServerUnreachable, WrongPassword (a wrong password or an unknown account: the server does not
// tell them apart), Locked (the login disabled, or the row not "正常"), NoCompanyAccess (the
// login may not use the database, or the company has no row for it), ServerRefused.
LoginVerdict signInPerson(DbConnection& db, const std::filesystem::path& dir,
                          const std::string& account, const std::string& password);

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
