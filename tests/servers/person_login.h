#pragma once
// A person's own login on a test server, as installations where every person signs in as
// themselves have them: made by the servers' owner account with its password set from a
// verifier made on the client, and dropped again when the object goes.
#include <string>

#include "company/connection_settings.h"
#include "db/db_connection.h"
#include "server_env.h"

namespace atrium::test {

class PersonLogin {
  public:
    // The account's name gets the process id appended, so that tests running at once keep apart.
    PersonLogin(ServerKind kind, const std::string& account, const std::string& password);
    ~PersonLogin();
    PersonLogin(const PersonLogin&) = delete;
    PersonLogin& operator=(const PersonLogin&) = delete;

    int kind() const;
    const std::string& account() const { return account_; }
    const std::string& login() const { return login_; }
    // The test server's connection settings with every person signing in as themselves. On
    // MariaDB the database is information_schema, which every user may use: the test servers'
    // owner may not grant.
    const ConnectionSettings& settings() const { return settings_; }
    // Signs in as the person with the shell's connection strings through the real driver.
    bool signIn(DbConnection& connection, const std::string& password) const;

  private:
    void create(const std::string& password);

    ServerKind kind_;
    std::string account_;
    std::string login_;
    ConnectionSettings settings_;
    DbConnection owner_;
    bool created_ = false;
};

}  // namespace atrium::test
