// atrium-admin passwd on a real installation.
#include <gtest/gtest.h>

#include "accounts.h"
#include "installation.h"
#include "support/run_process.h"

using namespace atrium;
using atrium::test::Installation;
using atrium::test::runProcess;
using atrium::test::stagedProgram;

TEST(AdminPasswd, SetsTheHashOfTheAccountsRow) {
    Installation installation;
    installation.addAccount("alice", "正常", "old");
    installation.addAccount("manager", "正常", "");
    // The staged atrium-admin runs as its own process; the arguments are the subcommand,
    // installation folder, account and new password.
    auto result = runProcess(stagedProgram("atrium-admin"),
                             {"passwd", installation.dir().string(), "manager", "初始 'pw'"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string hash = installation.passwordHashOf("manager");
    EXPECT_TRUE(passwordMatches(hash, "初始 'pw'")) << hash;
    // Neither the stored hash nor standard output contains the clear password.
    EXPECT_EQ(hash.find("初始"), std::string::npos);
    EXPECT_EQ(result.out.find("初始"), std::string::npos);
    // Only the named account's row changes: alice's old hash still matches.
    EXPECT_TRUE(passwordMatches(installation.passwordHashOf("alice"), "old"));

    // "-" reads the password from standard input.
    result = runProcess(stagedProgram("atrium-admin"),
                        {"passwd", installation.dir().string(), "alice", "-"}, {}, "from stdin\n");
    // The trailing newline of standard input is not part of the password: "from stdin\n" sets
    // "from stdin".
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(passwordMatches(installation.passwordHashOf("alice"), "from stdin"));
}

TEST(AdminPasswd, AnAccountWithoutARowIsAnError) {
    Installation installation;
    installation.addAccount("alice", "正常", "old");
    auto result = runProcess(stagedProgram("atrium-admin"),
                             {"passwd", installation.dir().string(), "ghost", "x"});
    // An account without a row exits with 1 and names the account on standard error.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("no account ghost"), std::string::npos) << result.err;
    result = runProcess(stagedProgram("atrium-admin"), {"passwd", installation.dir().string()});
    // Leaving out the account and password exits with 2, distinct from the unknown-account code.
    EXPECT_EQ(result.exitCode, 2);
}

TEST(Accounts, HashesAreSaltedAndVerifyOnlyTheirPassword) {
    const std::string a = hashPassword("same"), b = hashPassword("same");
    ASSERT_FALSE(a.empty());
    // Two hashes of one password differ, so each carries its own salt, yet both verify.
    EXPECT_NE(a, b);
    EXPECT_TRUE(passwordMatches(a, "same"));
    EXPECT_TRUE(passwordMatches(b, "same"));
    EXPECT_FALSE(passwordMatches(a, "Same"));
    EXPECT_FALSE(passwordMatches("", ""));
    // A clear text, an empty hash or a hash cut short never verifies, even against its own
    // password.
    EXPECT_FALSE(passwordMatches("same", "same"));  // a clear text is no hash
    EXPECT_FALSE(passwordMatches(a.substr(0, a.size() - 4), "same"));
}
