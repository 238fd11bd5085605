/*
 * Turns the installation's TLS mode into driver connection-string keywords and checks a live
 * connection's encryption. For kind 7, the CA file path is quoted for libpq's conninfo syntax and
 * then wrapped as a connection-string value inside pqopt. wireEncryptionOf asks the server about
 * the session itself: pg_stat_ssl for its own backend pid, or the session's Ssl_cipher status.
 * keepsWireEncryption uses that answer to refuse a plain MariaDB connection after it has been
 * opened.
 */
#include "company/wire_encryption.h"

#include "db/db_connection.h"
#include "db/sqlite_connection.h"

namespace atrium {
namespace {

// A value in libpq's conninfo syntax: in single quotes, with "\" and "'" escaped.
std::string conninfoValue(const std::string& value) {
    std::string quoted = "'";
    for (char c : value) {
        // A backslash goes before each backslash or quote, so C:\ca's becomes 'C:\\ca\'s'.
        if (c == '\\' || c == '\'') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

}  // namespace

std::string tlsConnectionKeywords(int kind, const ConnectionOptions& options) {
    if (options.tls == TlsMode::Off) return "";
    const bool verify = options.tls == TlsMode::VerifyFull;
    if (kind == 7)
        return std::string("SSLmode=") + tlsModeName(options.tls) + ";" +
               (verify ? "pqopt=" +
                             connectionStringValue("sslrootcert=" + conninfoValue(options.caFile)) +
                             ";"
                       : "");
    if (kind == 0)
        return std::string("FORCETLS=1;") +
               (verify ? "SSLVERIFY=1;SSLCA=" + connectionStringValue(options.caFile) + ";" : "");
    return "";
}

std::optional<WireEncryption> wireEncryptionOf(DbConnection& db, int kind) {
    if (kind != 7 && kind != 0) return std::nullopt;
    ResultSet rows = db.query(kind == 7 ? "select ssl, version from pg_stat_ssl where pid = "
                                          "pg_backend_pid()"
                                        : "SHOW SESSION STATUS LIKE 'Ssl_cipher'");
    // A failed query and an empty answer both give nothing.
    if (!db.lastError().empty() || !rows.first()) return std::nullopt;
    WireEncryption found;
    if (kind == 7) {
        const std::string ssl = rows.readField(1);
        // The boolean column is accepted as "1", "t" or "true".
        found.encrypted = ssl == "1" || ssl == "t" || ssl == "true";
        if (found.encrypted) found.detail = rows.readField(2);
    } else {
        found.detail = rows.readField(2);
        // On a plain connection MariaDB reports an empty Ssl_cipher value.
        found.encrypted = !found.detail.empty();
    }
    rows.close();
    return found;
}

bool keepsWireEncryption(DbConnection& db, int kind, const ConnectionOptions& options) {
    // Only kind 0 with TLS asked for is checked; every other case passes unchanged.
    if (kind != 0 || options.tls == TlsMode::Off) return true;
    const std::optional<WireEncryption> wire = wireEncryptionOf(db, kind);
    if (wire && wire->encrypted) return true;
    // The server's own error carries the reason to whoever reads lastError().
    if (wire)
        db.execute(
            "SIGNAL SQLSTATE '08004' SET MESSAGE_TEXT = 'the connection to the server is not "
            "encrypted, and the settings require it (tls=" +
            std::string(tlsModeName(options.tls)) + ")'");
    // The connection is closed on both failing paths, whether or not the server answered.
    db.close();
    return false;
}

}  // namespace atrium
