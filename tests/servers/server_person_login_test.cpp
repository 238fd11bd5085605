// The login where every person signs in to the server as themselves: the server checks the
// password, and each way it refuses is told as what it is.
#include <gtest/gtest.h>

#include "company/open_connection.h"
#include "company/server_login.h"
#include "company/server_password.h"
#include "config/process_state.h"
#include "login_check.h"
#include "server_env.h"
#include "support/demo_installation.h"

namespace atrium::test {
namespace {

class PersonLogin : public ::testing::TestWithParam<ServerKind> {
  protected:
    void SetUp() override {
        owner_.open(serverConnectionString(kind()));
        ASSERT_TRUE(owner_.isOpen()) << owner_.lastError();
        for (const std::string& statement :
             passwordMethodSetupStatements(kind() == ServerKind::PostgreSql ? 7 : 0))
            ASSERT_TRUE(owner_.execute(statement)) << owner_.lastError();
        // alice: a login with a usable account; bob: a login the server disables; carol: a
        // login whose account row is locked; dave: a login the company has no row for.
        for (const char* person : {"alice", "bob", "carol", "dave", "张伟"})
            makeLogin(person, std::string(person) + " pw", std::string(person) != "bob");
        for (const auto& [account, state] :
             {std::pair{"alice", "正常"}, {"bob", "正常"}, {"carol", "锁定"}, {"张伟", "正常"}})
            ASSERT_TRUE(owner_.execute(
                std::string("insert into system_password ([登陆名],[角色策略],[帐号状态]) "
                            "values ('") +
                account + "','销售员','" + state + "')"))
                << owner_.lastError();
        // From here on the installation signs persons in: its file holds no account.
        ConnectionSettings s = readConnectionSettings(made_.dir());
        s.user.clear();
        s.password.clear();
        s.options = "sign-in=person\n";
        ASSERT_TRUE(writeConnectionSettings(made_.dir(), s));
    }

    void TearDown() override {
        for (const std::string& login : logins_)
            owner_.execute(kind() == ServerKind::PostgreSql
                               ? "drop owned by \"" + login + "\"; drop role \"" + login + "\""
                               : "drop user '" + login + "'@'%'");
    }

    ServerKind kind() const { return GetParam(); }
    std::string database() const {
        return serverValue(kind() == ServerKind::PostgreSql ? "PG_DATABASE" : "MY_DATABASE");
    }

    void makeLogin(const std::string& account, const std::string& password, bool enabled) {
        const std::string login = serverLoginFor(database(), account);
        logins_.push_back(login);
        if (kind() == ServerKind::PostgreSql) {
            ASSERT_TRUE(owner_.execute("create role \"" + login + "\" " +
                                       (enabled ? "login " : "nologin ") +
                                       serverPasswordClause(7, login, password)))
                << owner_.lastError();
            ASSERT_TRUE(owner_.execute("grant usage on schema public to \"" + login + "\""));
            ASSERT_TRUE(
                owner_.execute("grant select on all tables in schema public to \"" + login + "\""));
            // Persons of a company that signs them in are admitted by their groups alone: these
            // logins by name.
            ASSERT_TRUE(owner_.execute("grant connect on database \"" + database() + "\" to \"" +
                                       login + "\""));
        } else {
            ASSERT_TRUE(owner_.execute("create user '" + login + "'@'%' " +
                                       serverPasswordClause(0, login, password) +
                                       (enabled ? "" : " account lock")))
                << owner_.lastError();
            ASSERT_TRUE(
                owner_.execute("grant select on " + database() + ".* to '" + login + "'@'%'"));
        }
    }

    DemoInstallation made_{DemoInstallation::Init{serverDemoOptions(GetParam()), "admin pw"}};
    ProcessState state_{made_.dir()};
    DbConnection owner_;
    std::vector<std::string> logins_;
};

// How often the server's log says it refused alice's password.
size_t refusalsOfAlice(ServerKind kind, const std::string& database) {
    const std::string refusal =
        "password authentication failed for user \"" + serverLoginFor(database, "alice") + "\"";
    const std::string log = readFile(serverLogPath(kind));
    size_t count = 0;
    for (size_t at = log.find(refusal); at != std::string::npos; at = log.find(refusal, at + 1))
        ++count;
    return count;
}

TEST_P(PersonLogin, TheServerChecksThePasswordAndEachRefusalIsToldAsWhatItIs) {
    const size_t refusedBefore = refusalsOfAlice(kind(), database());
    struct Case {
        const char* account;
        const char* password;
        LoginVerdict verdict;
    };
    const Case cases[] = {
        {"alice", "alice pw", LoginVerdict::Accepted},
        // A name the drivers send in GBK is the server's own.
        {"张伟", "张伟 pw", LoginVerdict::Accepted},
        {"alice", "wrong", LoginVerdict::WrongPassword},
        // The server does not say whether an account exists: no more does the login.
        {"nobody", "alice pw", LoginVerdict::WrongPassword},
        {"bob", "bob pw", LoginVerdict::Locked},
        {"carol", "carol pw", LoginVerdict::Locked},
        {"dave", "dave pw", LoginVerdict::NoCompanyAccess},
    };
    for (const Case& c : cases) {
        DbConnection db;
        EXPECT_EQ(signInPerson(db, made_.dir(), c.account, c.password), c.verdict)
            << c.account << " " << db.lastError();
        EXPECT_EQ(db.isOpen(),
                  c.verdict == LoginVerdict::Accepted ||
                      c.verdict == LoginVerdict::NoCompanyAccess ||
                      (c.verdict == LoginVerdict::Locked && std::string(c.account) == "carol"))
            << c.account;
    }
    // A refused sign-in is asked once: the driver of the next form would only be refused again
    // and counted twice by the server.
    if (kind() == ServerKind::PostgreSql) {
        EXPECT_EQ(refusalsOfAlice(kind(), database()), refusedBefore + 1);
    }

    // The server's own account (the database owner) is no person of the company.
    const std::string owner = serverValue(kind() == ServerKind::PostgreSql ? "PG_USER" : "MY_USER");
    DbConnection db;
    EXPECT_EQ(
        signInPerson(db, made_.dir(), owner,
                     serverValue(kind() == ServerKind::PostgreSql ? "PG_PASSWORD" : "MY_PASSWORD")),
        LoginVerdict::WrongPassword);

    // The file keeps nothing to sign in with.
    const ConnectionSettings after = readConnectionSettings(made_.dir());
    EXPECT_EQ(after.user, "");
    EXPECT_EQ(after.password, "");
    EXPECT_EQ(after.lastConnectionString.find("alice pw"), std::string::npos);
}

TEST_P(PersonLogin, AServerThatIsNotThereIsToldAsUnreachable) {
    ConnectionSettings s = readConnectionSettings(made_.dir());
    s.port = "1";
    ASSERT_TRUE(writeConnectionSettings(made_.dir(), s));
    DbConnection db;
    EXPECT_EQ(signInPerson(db, made_.dir(), "alice", "alice pw"), LoginVerdict::ServerUnreachable);
}

INSTANTIATE_TEST_SUITE_P(Servers, PersonLogin,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb));

}  // namespace
}  // namespace atrium::test
