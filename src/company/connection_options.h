#pragma once
// How the installation signs in to its company server and protects the wire, kept as value 8
// of lib/Connect.dat (enciphered like the others). A file of seven values is a shared-account
// installation without encryption, as every installation was made before; it stays at seven
// values until an option is set.
//
// The text is one "key=value" line per option:
//   sign-in=person        every person signs in to the server as themselves (PostgreSQL and
//                         MySQL/MariaDB kinds); absent or "shared": the settings' own account
//   tls=require           the connection must be encrypted
//   tls=verify-full       encrypted, and the server's certificate verified against `ca`
//                         (and its name against the host)
//   ca=PATH               the certificate authority file for verify-full
// Unknown lines are kept as they are, so a newer file read by an older program loses nothing.
#include <string>
#include <vector>

namespace atrium {

enum class SignInMode { SharedAccount, Person };
enum class TlsMode { Off, Require, VerifyFull };

struct ConnectionOptions {
    SignInMode signIn = SignInMode::SharedAccount;
    TlsMode tls = TlsMode::Off;
    std::string caFile;
    std::vector<std::string> otherLines;  // lines this program does not know, kept as they are
};

ConnectionOptions parseConnectionOptions(const std::string& text);
// "" for the defaults (nothing to store).
std::string formatConnectionOptions(const ConnectionOptions& options);

// The names the command line and `show` use: "shared"/"person", "off"/"require"/"verify-full".
const char* signInModeName(SignInMode mode);
const char* tlsModeName(TlsMode mode);

// True for the database kinds where every person can sign in as themselves: PostgreSQL (7) and
// MySQL/MariaDB (0).
bool kindSignsInPersons(int kind);

}  // namespace atrium
