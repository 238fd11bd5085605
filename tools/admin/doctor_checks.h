#pragma once
// The checks of `atrium-admin doctor`: each gives one line, ok / warning / error, with what to
// do. Plain functions on plain values where the check is a judgement (address, clock); the
// others look at the real files, drivers and database.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "company/wire_encryption.h"
#include "db/datetime.h"

namespace atrium {
class DbConnection;
}

namespace atrium::admin {

enum class CheckLevel { Ok, Warning, Error };

struct CheckLine {
    CheckLevel level = CheckLevel::Ok;
    std::string text;  // what was found, and for a warning or error what to do
};

// "ok      text", "warning text", "error   text".
std::string checkLineText(const CheckLine& line);

// The drivers the connection strings name, each registered with the driver manager.
CheckLine checkOdbcDrivers(const std::vector<std::string>& connectionStrings);

// lib/Connect.dat and the installation files under lib/ open and read with the
// installation's password, and atrium.ini names a usable administrator account.
CheckLine checkInstallationFiles(const std::filesystem::path& dir);

// The company tables of the schema that the database lacks.
CheckLine checkTables(const std::vector<std::string>& missing);
// The indexes of the schema that the database lacks: `atrium-admin tune` adds them.
CheckLine checkIndexes(const std::vector<std::string>& missing, const std::filesystem::path& dir);

// The address the online record will use for this workstation: a loopback address is one every
// workstation would share.
CheckLine checkWorkstationAddress(const std::string& address, const std::string& hostName);

// The seconds the server's clock is ahead of this workstation's (negative when behind).
long long secondsBetween(const DateTime& workstation, const DateTime& server);
CheckLine checkClock(const std::optional<DateTime>& server, const DateTime& workstation);

// Each folder and file the shell writes under `dir` can be written by this user (the embedded
// database's folder and file with `embeddedDatabase`).
CheckLine checkWriteAccess(const std::filesystem::path& dir,
                           const std::optional<std::filesystem::path>& embeddedDatabase);

// lib/errorlog.dat is a regular file that reads as an error log; nothing when it is missing
// (checkWriteAccess warns of that).
std::optional<CheckLine> checkErrorLog(const std::filesystem::path& dir);

// Encryption on the wire to the company server `server` (kinds 7 and 0): `wire` is what the
// server says of the connection (nothing when it did not say), `options` the settings' mode. A
// connection made with verify-full has had the server's certificate and name verified by the
// driver, which refuses one that fails. Plain traffic to a server on another host is a
// warning; a connection the settings want encrypted that is not, an error.
CheckLine checkWireEncryption(const std::string& server, const ConnectionOptions& options,
                              const std::optional<WireEncryption>& wire);

// Without a connection: an error when verify-full names a certificate authority file this user
// cannot read (the drivers refuse to connect without it); nothing otherwise.
std::optional<CheckLine> checkCaFile(const ConnectionOptions& options);

// The single-instance guard of that name is free on this workstation for this user.
CheckLine checkInstanceLock(const std::string& name);

}  // namespace atrium::admin
