#pragma once
// The private test servers started by scripts/test_servers.sh: their addresses and accounts,
// and connections to them in the connection-string forms of database kinds 7 and 0.
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "db/db_connection.h"

namespace atrium::test {

// The variables of servers.env (PG_PORT, MY_USER, ...); fails the test when it is missing.
const std::map<std::string, std::string>& serverEnvironment();
std::string serverValue(const std::string& name);

enum class ServerKind { PostgreSql, MariaDb };
const char* serverKindName(ServerKind kind);
// How test names show a kind.
inline void PrintTo(ServerKind kind, std::ostream* out) {
    *out << serverKindName(kind);
}

// The connection string the shell builds for the server (company/open_connection.h): kind 7's
// ANSI form or kind 0's form.
std::string serverConnectionString(ServerKind kind);

// The options of `atrium-admin demo` that put the demo on the server (replacing its tables).
std::vector<std::string> serverDemoOptions(ServerKind kind);

// The server's statement log (PostgreSQL with log_statement=all, MariaDB's general log).
std::string serverLogPath(ServerKind kind);

// Stops the test server of `kind` (keeping its data and port) or starts it again, with
// `options` added to the server's own (PostgreSQL "-c name=value", MariaDB "--name=value");
// the tests that share the servers hold them while they run, so no other test sees the pause.
void setServerUp(ServerKind kind, bool up, const std::string& options = "");

// The test server of `kind` stopped while the object lives.
class StoppedServer {
  public:
    explicit StoppedServer(ServerKind kind) : kind_(kind) { setServerUp(kind_, false); }
    ~StoppedServer() { setServerUp(kind_, true); }
    StoppedServer(const StoppedServer&) = delete;
    StoppedServer& operator=(const StoppedServer&) = delete;

  private:
    ServerKind kind_;
};

// The test server of `kind` started again with more server options while the object lives,
// then again as it was.
class RestartedServer {
  public:
    RestartedServer(ServerKind kind, const std::string& options) : kind_(kind) {
        setServerUp(kind_, false);
        setServerUp(kind_, true, options);
    }
    ~RestartedServer() {
        setServerUp(kind_, false);
        setServerUp(kind_, true);
    }
    RestartedServer(const RestartedServer&) = delete;
    RestartedServer& operator=(const RestartedServer&) = delete;

  private:
    ServerKind kind_;
};

// Drops every table of the test database, so each test starts from an empty database.
void clearServerDatabase(ServerKind kind, DbConnection& connection);

}  // namespace atrium::test
