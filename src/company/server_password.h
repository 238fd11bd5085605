#pragma once
// Server passwords of the company's people, where every person signs in as themselves. The
// password itself is in no statement: what the server keeps to check it (a verifier) is
// computed here and sent instead, so no server log and no statement list ever holds it.
//   PostgreSQL (kind 7)  SCRAM-SHA-256, the verifier made by libpq
//   MariaDB (kind 0)     ed25519: the public key of the password, made with libsodium; the
//                        MariaDB ODBC connector signs in with it through its client plugin
// Statements are in UTF-8 as DbConnection takes them. The password of the statements is the one
// the drivers sign in with: its GBK form, as the connection string reaches them.
#include <string>
#include <vector>

namespace atrium {

// The clause that sets a person's server password from a verifier computed here, so the
// password itself is in no statement: PostgreSQL "PASSWORD 'SCRAM-SHA-256$…'" (for CREATE
// ROLE … LOGIN and ALTER ROLE), MariaDB "IDENTIFIED VIA ed25519 USING '…'" (for CREATE USER
// and ALTER USER). "" when it cannot be computed (other kinds too).
std::string serverPasswordClause(int kind, const std::string& login, const std::string& password);

// The statement that changes the signed-in person's own password (the connection is theirs).
// It names the connection's own user, so whoever runs it changes nobody's password but their
// own: PostgreSQL "ALTER ROLE CURRENT_USER PASSWORD '…'", MariaDB "SET PASSWORD = '…'" (which
// any user may run for themselves and keeps their ed25519 method). "" when the verifier cannot
// be computed (other kinds too).
std::string ownPasswordStatement(int kind, const std::string& login,
                                 const std::string& newPassword);

// Whatever server set-up the method needs once, run by init with the owner account: MariaDB
// installs the ed25519 plugin when it is missing; nothing for PostgreSQL. Running them again
// changes nothing.
std::vector<std::string> passwordMethodSetupStatements(int kind);

// A login as a statement names it: PostgreSQL [login] (DbConnection writes it as the quoted
// identifier "login", a " inside doubled; "]" is doubled here), MariaDB 'login'@'%' (a ' inside
// doubled), the form CREATE USER, ALTER USER and DROP USER take.
std::string serverLoginName(int kind, const std::string& login);

// The verifiers themselves, of the password's bytes as given: "" when they cannot be computed.
// PostgreSQL's "SCRAM-SHA-256$<iterations>:<salt>$<StoredKey>:<ServerKey>" (a fresh salt each
// time); MariaDB's ed25519 public key of the password in base64 without padding (43 characters,
// the same for the same password, as the server's own ed25519_password() gives).
std::string scramSha256Verifier(const std::string& password);
std::string ed25519PasswordKey(const std::string& password);

}  // namespace atrium
