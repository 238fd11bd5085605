#pragma once
// DbConnection: one ODBC connection. Texts are UTF-8 here and GBK at the driver: the connection
// string and every statement are converted before they are sent. There are no bound
// parameters and no transactions; every statement commits on its own.
#include <sql.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/result_set.h"

namespace atrium {

namespace detail {
struct OdbcLink;
}
class OdbcStatement;

class DbConnection {
  public:
    DbConnection();
    // Ends the connection once the last result set opened on it is closed, and withdraws its
    // connection handles (connection_registry.h).
    ~DbConnection();
    // The moved-to object takes over the connection and its connection handles.
    DbConnection(DbConnection&& other) noexcept;
    DbConnection& operator=(DbConnection&& other) noexcept;
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // Connects with a driver connection string ("DRIVER={SQLite3};Database=...;"), without
    // prompting, waiting at most kConnectSeconds (time_limits.h) for the server. An open
    // connection is closed first. True when the driver accepted it.
    bool open(const std::string& connectionStringUtf8);
    // Tries the connection strings in order until one opens, all of them within kConnectSeconds
    // together: a server that did not answer one string is not waited for again with the next.
    // The position of the string that opened; nothing when none did.
    // With `nextOnlyForAMissingDriver`, the next string is tried only when this one's driver
    // is not there: a server that refused the account is not asked once more (it would count
    // the same refusal twice).
    std::optional<size_t> openFirstOf(const std::vector<std::string>& connectionStringsUtf8,
                                      bool nextOnlyForAMissingDriver = false);

    // The most a statement waits for the server's answer, in whole seconds; 0 (the default):
    // as long as it takes. Set it before open: MariaDB's connector takes it with the connection.
    void setStatementTimeLimit(int seconds) { statementSeconds_ = seconds; }

    // True when the last open or statement failed because the server did not answer within
    // its time limit (a server that accepts connections and never answers, a statement that
    // waited too long), not because it refused, rejected the account or the statement.
    // noAnswerSeconds() is that limit: kConnectSeconds for opening.
    bool noAnswer() const { return noAnswer_; }
    int noAnswerSeconds() const { return noAnswerSeconds_; }
    bool isOpen() const;
    void close();

    // When a statement fails because the connection is gone (the server restarted or ended the
    // session), execute and query connect once more with the string of the last open and send
    // the statement again; the connection's handle for plug-ins stays the same.

    // Where the string for connecting again comes from when it may differ from the string of
    // the last open (a person's password changed while connected): asked at each reconnect; ""
    // keeps the last string. The next open forgets it.
    void setReopenSource(std::function<std::string()> source) { reopenSource_ = std::move(source); }
    // What a connection made again must hold to be taken (the encryption the settings want):
    // one that fails it is closed and the statement fails as on a connection that is gone. The
    // next open forgets it.
    void setReopenCheck(std::function<bool(DbConnection&)> check) {
        reopenCheck_ = std::move(check);
    }

    // Runs a statement that returns no rows. True on success (also when no row was touched),
    // false when the driver reports an error.
    bool execute(const std::string& sqlUtf8);

    // Runs a query with a static, scrollable cursor. A rejected query (or a closed connection)
    // gives a result set without rows; lastError() then says why.
    ResultSet query(const std::string& sqlUtf8);
    // The same with a forward-only cursor: the driver hands out rows as they are read, so a
    // reader that stops early does not pay for the rows after (the SQLite driver otherwise
    // reads the whole result first). The result set only moves forward. A reader that wants
    // no more than `rowsWanted` rows (0: all) says so, and the server drivers then stop
    // sending after them too (row_ceiling.h); the rows up to there are the same. A statement
    // that the server refuses under that ceiling is sent once more as it is.
    ResultSet queryForwardOnly(const std::string& sqlUtf8, long long rowsWanted = 0);

    // While busy failures are held, the first statement that fails because the database is busy
    // (locked by another program for longer than the driver waits) makes every later statement
    // fail at once with the same diagnostics, without waiting for the lock again; busy() then
    // tells it. Holding starts afresh (not busy) and ends with hold false. The start-up holds
    // them, so a database that stays locked costs it one wait, not one per statement.
    void holdBusyFailures(bool hold);
    bool busy() const { return busy_; }

    // The driver's diagnostics of the last failed open, execute or query, in UTF-8 and with any
    // password masked; "" after a success. A failure for want of an answer says so first
    // ("HYT00: the database server did not answer within 10 s").
    const std::string& lastError() const { return lastError_; }

    // The ODBC connection handle, for plug-ins that run their own statements on this connection;
    // SQL_NULL_HDBC when not open.
    SQLHDBC nativeHandle() const;

  private:
    bool openWithin(const std::string& connectionStringUtf8, int seconds);
    bool runStatement(OdbcStatement& statement, const std::string& sqlUtf8);
    bool runWithReconnect(const std::function<bool()>& attempt);
    bool reopen();
    bool executeOnce(const std::string& sqlUtf8);
    bool queryOnce(const std::string& sqlUtf8, bool forwardOnly, long long rowsWanted,
                   ResultSet& rows);
    bool runQuery(const std::string& sqlUtf8, bool forwardOnly, long long ceiling, ResultSet& rows);
    void noteFailure(SQLSMALLINT handleType, SQLHANDLE handle,
                     std::chrono::steady_clock::duration waited = {});

    std::shared_ptr<detail::OdbcLink> link_;
    std::string lastError_;
    // The string of the last successful open, for connecting again when the server went away.
    std::string connectionString_;
    std::function<std::string()> reopenSource_;
    std::function<bool(DbConnection&)> reopenCheck_;
    bool lostConnection_ = false;
    int statementSeconds_ = 0;
    bool noAnswer_ = false;
    int noAnswerSeconds_ = 0;
    bool holdBusy_ = false;
    bool busy_ = false;
    std::string busyError_;  // the diagnostics of the statement that found the database busy
};

}  // namespace atrium
