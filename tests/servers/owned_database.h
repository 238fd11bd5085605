#pragma once
// A company database of a test's own on a test server, with an owner as an installation has one:
// no superuser; it may make logins and roles and hand out the rights on its own database (on
// MariaDB also CREATE USER, and what managing logins reads and writes in the server's database
// "mysql"). Dropped at the end with every login and group whose name begins with the
// database's, so each test leaves the server as it found it.
#include <string>

#include "db/db_connection.h"
#include "server_env.h"

namespace atrium::test {

// Runs the mariadb client as the server's root (through its socket): only it may hand out what
// an owner needs. Its output; a failure fails the test.
std::string asMariaDbRoot(const std::string& sql);

class OwnedDatabase {
  public:
    OwnedDatabase() = default;
    ~OwnedDatabase() { drop(); }
    OwnedDatabase(const OwnedDatabase&) = delete;
    OwnedDatabase& operator=(const OwnedDatabase&) = delete;

    // Makes a database named `namePrefix` and the process and a count, and its owner
    // (name + "_owner", password `ownerPassword`). Call under ASSERT_NO_FATAL_FAILURE.
    void make(ServerKind kind, const std::string& namePrefix, const std::string& ownerPassword);
    // Drops the database and every login and group named after it (the owner among them).
    void drop();

    const std::string& name() const { return name_; }
    const std::string& owner() const { return owner_; }

  private:
    ServerKind kind_ = ServerKind::PostgreSql;
    std::string name_, owner_;
    bool made_ = false;
    DbConnection server_;  // PostgreSQL: the servers' superuser
};

}  // namespace atrium::test
