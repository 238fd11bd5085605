#pragma once
// Opening the company database from the settings in lib/Connect.dat. The settings file is read
// afresh at every call; a file that cannot be used ends the program with its coded message.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "company/connection_settings.h"
#include "config/sign_in.h"

namespace atrium {

class DbConnection;

// The connection strings of the settings' database kind, in the order they are tried. For the
// file kinds (5, 6) the file is resolved first (as given, else under the program directory's
// data folder); nothing when it exists at neither place. Where every person signs in as
// themselves (connection_options.h), `person` gives the server login and password instead of
// the settings' user id and password; nothing without one.
std::optional<std::vector<std::string>> connectionStringsFor(
    const ConnectionSettings& settings, const std::filesystem::path& programDir,
    const SignIn* person = nullptr);

// True when the settings have every person sign in as themselves.
bool signsInPersons(const ConnectionSettings& settings);

// The coded message openConnection ends the program with for a settings file read with this
// status: "CONNO" (cannot be opened), "CONND" (its seven values cannot be read); "" for Ok.
std::string connectionFileMessage(SealedFileStatus status);

// Opens `connection` with the first connection string the driver accepts and stores that
// string as value 1 of the settings file (without the person's password); all strings together
// wait at most kConnectSeconds (db/time_limits.h) for the server. Where every person signs in
// as themselves, the connection is made with `person`, else with the person the process holds
// (ProcessState::signIn); without either, nothing opens. False (without a message) when no
// form opened. Ends the program with "CONNO" when the file cannot be opened and "CONND" when
// its seven values cannot be read.
bool openConnection(DbConnection& connection, const std::filesystem::path& programDir,
                    const SignIn* person = nullptr);

// The seven values, deciphered. Ends the program with "CONNO" or "CONNR".
ConnectionSettings readConnectionSettings(const std::filesystem::path& programDir);

// Rewrites the settings file with the connection string that has just opened (enciphered) as
// value 1 and values 2 to 7 as they are stored. Ends the program with "CONNO", "CONNR" or
// "CONNW" when the file cannot be read or rewritten.
void storeConnectionString(const std::filesystem::path& programDir,
                           const std::string& connectionString);

// The message shown (and the program ended) when no connection could be opened.
inline constexpr const char kConnectionFailedMessage[] =
    "连接数据库服务器失败，请与管理员联系！main";

}  // namespace atrium
