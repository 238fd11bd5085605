#pragma once
// The connection settings file lib/Connect.dat: a sealed file of seven texts, each
// stored hex-RC4 enciphered with the storage key.
//   1 connection string last used (written after every successful open, never read)
//   2 server   3 database (kind 4: the whole connection string; kinds 5, 6: the file)
//   4 user id  5 password  6 port  7 database kind (0..7)
//   8 options (company/connection_options.h), only in files that set one
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sealed_file.h"

namespace atrium {

struct ConnectionSettings {
    std::string lastConnectionString;
    std::string server;
    std::string database;
    std::string user;
    std::string password;
    std::string port;
    std::string kindText;
    std::string options;  // value 8: "" when the file holds seven values
};

// The database kind of value 7: the whole numbers 0 to 7; anything else (empty, not a number,
// out of range, a fraction) is kind 0.
int databaseKind(const std::string& kindText);

std::filesystem::path connectionSettingsPath(const std::filesystem::path& programDir);

// The message that refuses a user the installation keeps away from its connection settings
// (only the members of one group may read them), naming the file and the group; empty when the
// user may read them or they are missing for another reason. A symbolic link in their place in a
// folder others may write (platform/trusted_links.h) is named instead.
std::string connectionSettingsRefusal(const std::filesystem::path& programDir);

struct ConnectionFileRead {
    SealedFileStatus status = SealedFileStatus::OpenFailed;
    std::vector<std::string> ciphered;  // the values as stored
};

// Reads the seven stored values (eight when the file sets options) without deciphering. Fewer
// than seven values, or values that are not texts, are a read failure.
ConnectionFileRead readConnectionFile(const std::filesystem::path& programDir);

// Deciphers the stored values with the installation's storage key.
ConnectionSettings decipherConnectionSettings(const std::filesystem::path& programDir,
                                              const std::vector<std::string>& ciphered);

// Writes all values, enciphered (used by the administration tool): seven, and the options as
// an eighth when there are any.
bool writeConnectionSettings(const std::filesystem::path& programDir,
                             const ConnectionSettings& settings);

// Rewrites the file atomically with the given stored (ciphered) values.
bool storeCipheredConnectionFile(const std::filesystem::path& programDir,
                                 const std::vector<std::string>& ciphered);

}  // namespace atrium
