#pragma once
// Encryption on the wire to the company server (PostgreSQL, kind 7; MySQL/MariaDB, kind 0):
// the drivers' connection-string keywords for the installation's TLS mode, and what a live
// connection says about its own encryption.
#include <optional>
#include <string>

#include "company/connection_options.h"

namespace atrium {

class DbConnection;

// The keywords, each ending in ";", that make the kind's driver encrypt the connection:
//   kind 7 (psqlODBC): require "SSLmode=require;", verify-full "SSLmode=verify-full;" and the
//                      CA file handed to libpq as "pqopt={sslrootcert='FILE'};"
//   kind 0 (MariaDB Connector/ODBC): "FORCETLS=1;", and for verify-full also "SSLVERIFY=1;"
//                      and "SSLCA=FILE;" (the certificate and the host name checked)
// "" for TLS off and for every other kind. Values are braced as connection_settings.h does.
std::string tlsConnectionKeywords(int kind, const ConnectionOptions& options);

struct WireEncryption {
    bool encrypted = false;
    std::string detail;  // the protocol (PostgreSQL) or the cipher (MariaDB); "" when plain
};

// What the server says about this connection; nothing when it does not answer the question
// (another kind, or the statement failed).
std::optional<WireEncryption> wireEncryptionOf(DbConnection& db, int kind);

// MariaDB's connector goes on without encryption when the server offers none and only
// FORCETLS asks for it: where the settings want encryption (kind 0, tls not off) and the
// server says the connection is plain, the connection is closed, lastError() says why, and
// the answer is false. True otherwise.
bool keepsWireEncryption(DbConnection& db, int kind, const ConnectionOptions& options);

}  // namespace atrium
