/*
 * Creates a login for one person on a test server through a connection as the servers' owner
 * account, and drops it in the destructor. The constructor fills the connection settings for
 * person sign-in, derives the login name from database and account, then calls create, which needs
 * both. signIn uses the same settings with the person's own password.
 */
#include "person_login.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "company/connection_options.h"
#include "company/open_connection.h"
#include "company/server_login.h"
#include "company/server_password.h"
#include "config/sign_in.h"

namespace atrium::test {

PersonLogin::PersonLogin(ServerKind kind, const std::string& account, const std::string& password)
    : kind_(kind), account_(account + std::to_string(getpid())) {
    // Selects the PG_ or MY_ keys of the server environment.
    const std::string p = kind == ServerKind::PostgreSql ? "PG_" : "MY_";
    settings_.server = serverValue(p + "HOST");
    settings_.port = serverValue(p + "PORT");
    settings_.database =
        kind == ServerKind::PostgreSql ? serverValue("PG_DATABASE") : "information_schema";
    // Uses kind(), so the text matches the one serverConnectionString writes for the same server.
    settings_.kindText = std::to_string(this->kind());
    ConnectionOptions options;
    options.signIn = SignInMode::Person;
    settings_.options = formatConnectionOptions(options);
    login_ = serverLoginFor(settings_.database, account_);
    create(password);
}

void PersonLogin::create(const std::string& password) {
    // The ASSERTs return from this void method at the first failure, leaving created_ false, so
    // the destructor drops nothing that was never created.
    ASSERT_TRUE(owner_.open(serverConnectionString(kind_))) << owner_.lastError();
    for (const std::string& statement : passwordMethodSetupStatements(kind()))
        ASSERT_TRUE(owner_.execute(statement)) << owner_.lastError();
    const std::string clause = serverPasswordClause(kind(), login_, password);
    // An empty clause means no password form for this kind, and the test stops here.
    ASSERT_NE(clause, "");
    const std::string name = serverLoginName(kind(), login_);
    ASSERT_TRUE(owner_.execute(kind_ == ServerKind::PostgreSql
                                   ? "CREATE ROLE " + name + " LOGIN " + clause
                                   : "CREATE USER " + name + " " + clause))
        << owner_.lastError();
    // Set straight after CREATE succeeds, so the destructor drops the login even if the grant
    // below fails.
    created_ = true;
    // A company database where persons sign in as themselves admits its groups alone: this
    // login is admitted by name.
    if (kind_ == ServerKind::PostgreSql) {
        ASSERT_TRUE(
            owner_.execute("GRANT CONNECT ON DATABASE \"" + settings_.database + "\" TO " + name))
            << owner_.lastError();
    }
}

PersonLogin::~PersonLogin() {
    if (!created_) return;
    const std::string name = serverLoginName(kind(), login_);
    EXPECT_TRUE(owner_.execute(kind_ == ServerKind::PostgreSql
                                   ? "DROP OWNED BY " + name + "; DROP ROLE " + name
                                   : "DROP USER " + name))
        << owner_.lastError();
}

int PersonLogin::kind() const {
    // The same numbers serverConnectionString writes as kindText.
    return kind_ == ServerKind::PostgreSql ? 7 : 0;
}

bool PersonLogin::signIn(DbConnection& connection, const std::string& password) const {
    const SignIn person(account_, password);
    auto forms = connectionStringsFor(settings_, "/", &person);
    // False when no connection strings can be formed or none of them opens.
    return forms && connection.openFirstOf(*forms).has_value();
}

}  // namespace atrium::test
