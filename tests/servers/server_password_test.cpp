// Person logins on the real servers with passwords set from verifiers made on the client: the
// login signs in through the real ODBC driver with its password and no other, changes its own
// password on its own connection, and the server's statement log never holds a password.
#include <gtest/gtest.h>
#include <unistd.h>

#include "company/connection_options.h"
#include "company/open_connection.h"
#include "company/server_login.h"
#include "company/server_password.h"
#include "server_env.h"
#include "support/temp_dir.h"

namespace atrium::test {
namespace {

class ServerPassword : public ::testing::TestWithParam<ServerKind> {
  protected:
    int kind() const { return GetParam() == ServerKind::PostgreSql ? 7 : 0; }
    std::string prefix() const { return GetParam() == ServerKind::PostgreSql ? "PG_" : "MY_"; }

    void SetUp() override {
        ASSERT_TRUE(owner.open(serverConnectionString(GetParam()))) << owner.lastError();
        for (const std::string& statement : passwordMethodSetupStatements(kind()))
            ASSERT_TRUE(owner.execute(statement)) << owner.lastError();
        settings.server = serverValue(prefix() + "HOST");
        settings.port = serverValue(prefix() + "PORT");
        // On MariaDB the login signs in to information_schema, which every user may use: the
        // test servers' owner account may not grant.
        settings.database =
            kind() == 7 ? serverValue("PG_DATABASE") : std::string("information_schema");
        settings.kindText = std::to_string(kind());
        ConnectionOptions options;
        options.signIn = SignInMode::Person;
        settings.options = formatConnectionOptions(options);
        login = serverLoginFor(settings.database, account);
    }

    void TearDown() override {
        if (created) {
            EXPECT_TRUE(owner.execute(std::string(kind() == 7 ? "DROP ROLE " : "DROP USER ") +
                                      serverLoginName(kind(), login)))
                << owner.lastError();
        }
    }

    void createLogin(const std::string& password) {
        const std::string clause = serverPasswordClause(kind(), login, password);
        ASSERT_NE(clause, "");
        const std::string name = serverLoginName(kind(), login);
        ASSERT_TRUE(owner.execute(kind() == 7 ? "CREATE ROLE " + name + " LOGIN " + clause
                                              : "CREATE USER " + name + " " + clause))
            << owner.lastError();
        created = true;
    }

    // Signs in as the person through the real driver, with the shell's connection strings.
    bool signIn(DbConnection& connection, const std::string& password) {
        const SignIn person(account, password);
        auto forms = connectionStringsFor(settings, "/", &person);
        return forms && connection.openFirstOf(*forms).has_value();
    }

    std::string currentUser(DbConnection& connection) {
        ResultSet rows = connection.query(kind() == 7 ? "select session_user" : "select user()");
        rows.first();
        return rows.readField(1);
    }

    DbConnection owner;
    ConnectionSettings settings;
    // A ' and a ] in the name: it stays one name in every statement that names it.
    const std::string account = "pw'" + std::to_string(getpid()) + "]";
    std::string login;
    bool created = false;
};

TEST_P(ServerPassword, TheLoginSignsInWithItsPasswordAndChangesItOnItsOwnConnection) {
    const std::string tag = std::to_string(getpid());
    const std::string first = "First-" + tag + "-口令", second = "Second-" + tag + "-改'";
    const std::string logPath = serverLogPath(GetParam());
    createLogin(first);

    DbConnection refused;
    EXPECT_FALSE(signIn(refused, second));
    EXPECT_FALSE(signIn(refused, "First-" + tag));
    {
        DbConnection person;
        ASSERT_TRUE(signIn(person, first)) << person.lastError();
        EXPECT_EQ(currentUser(person).rfind(login, 0), 0u) << currentUser(person);
        const std::string change = ownPasswordStatement(kind(), login, second);
        ASSERT_NE(change, "");
        ASSERT_TRUE(person.execute(change)) << person.lastError();
    }
    DbConnection afterChange;
    EXPECT_TRUE(signIn(afterChange, second)) << afterChange.lastError();
    afterChange.close();
    EXPECT_FALSE(signIn(refused, first));

    // The log holds the statements (the login's name among them) but neither password.
    const std::string log = readFile(logPath);
    EXPECT_NE(log.find(std::to_string(getpid()) + "]"), std::string::npos) << logPath;
    EXPECT_EQ(log.find("First-" + tag), std::string::npos) << logPath;
    EXPECT_EQ(log.find("Second-" + tag), std::string::npos) << logPath;
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerPassword,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb),
                         [](const auto& info) { return serverKindName(info.param); });

}  // namespace
}  // namespace atrium::test
