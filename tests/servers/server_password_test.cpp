// Person logins on the real servers with passwords set from verifiers made on the client: the
// login signs in through the real ODBC driver with its password and no other, changes its own
// password on its own connection, and the server's statement log never holds a password.
#include <gtest/gtest.h>
#include <unistd.h>

#include "company/server_password.h"
#include "person_login.h"
#include "support/temp_dir.h"

namespace atrium::test {
namespace {

class ServerPassword : public ::testing::TestWithParam<ServerKind> {};

std::string currentUser(DbConnection& connection, int kind) {
    ResultSet rows = connection.query(kind == 7 ? "select session_user" : "select user()");
    rows.first();
    return rows.readField(1);
}

TEST_P(ServerPassword, TheLoginSignsInWithItsPasswordAndChangesItOnItsOwnConnection) {
    const std::string tag = std::to_string(getpid());
    const std::string first = "First-" + tag + "-口令", second = "Second-" + tag + "-改'";
    // A ' and a ] in the name: it stays one name in every statement that names it.
    PersonLogin person(GetParam(), "pw'x]", first);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    DbConnection refused;
    EXPECT_FALSE(person.signIn(refused, second));
    EXPECT_FALSE(person.signIn(refused, "First-" + tag));
    {
        DbConnection own;
        ASSERT_TRUE(person.signIn(own, first)) << own.lastError();
        EXPECT_EQ(currentUser(own, person.kind()).rfind(person.login(), 0), 0u)
            << currentUser(own, person.kind());
        const std::string change = ownPasswordStatement(person.kind(), person.login(), second);
        ASSERT_NE(change, "");
        ASSERT_TRUE(own.execute(change)) << own.lastError();
    }
    DbConnection afterChange;
    EXPECT_TRUE(person.signIn(afterChange, second)) << afterChange.lastError();
    afterChange.close();
    EXPECT_FALSE(person.signIn(refused, first));

    // The log holds the statements (the login's name among them) but neither password.
    const std::string logPath = serverLogPath(GetParam());
    const std::string log = readFile(logPath);
    EXPECT_NE(log.find("x]" + tag), std::string::npos) << logPath;
    EXPECT_EQ(log.find("First-" + tag), std::string::npos) << logPath;
    EXPECT_EQ(log.find("Second-" + tag), std::string::npos) << logPath;
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerPassword,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb),
                         [](const auto& info) { return serverKindName(info.param); });

}  // namespace
}  // namespace atrium::test
