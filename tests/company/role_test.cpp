/*
 * Checks how an account's role is found. The built-in administrator account matches in any letter
 * case and needs no database. Other accounts take the value of their system_password row, read
 * again on every call. The rows counted as the administrator are every case spelling of its name,
 * found through a SQL condition built from that name. Each test first points the process-wide
 * installation directory at its own temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "company/role.h"
#include "config/installation_files.h"
#include "config/process_state.h"
#include "support/test_database.h"

using namespace atrium;

TEST(Role, BuiltInAdministratorNeedsNoDatabase) {
    test::TempDir install;
    processState().installationDir = install.path();
    // A default-constructed connection is never opened, so the three spellings below can only be
    // answered without a query.
    DbConnection closed;
    for (const char* account : {"manager", "MANAGER", "Manager"})
        EXPECT_EQ(rolePolicyFor(closed, account), "管理员");
    // An ordinary account on the closed connection gives the empty string.
    EXPECT_EQ(rolePolicyFor(closed, "zhang"), "");
}

TEST(Role, ComesFromTheAccountRowAndIsReadAfreshEachTime) {
    test::TempDir install;
    processState().installationDir = install.path();
    test::TestDatabase db;
    test::createCompanySchema(db.connection);
    db.run(
        "insert into system_password ([登陆名],[角色策略]) values "
        "('zhang','销售员'),('boss','管理员')");
    EXPECT_EQ(rolePolicyFor(db.connection, "zhang"), "销售员");
    EXPECT_EQ(rolePolicyFor(db.connection, "boss"), "管理员");
    EXPECT_EQ(rolePolicyFor(db.connection, "nobody"), "");
    // Changing the row after the first read shows that the next read sees the new value instead of
    // a remembered one.
    db.run("update system_password set [角色策略]='仓库管理员' where [登陆名]='zhang'");
    EXPECT_EQ(rolePolicyFor(db.connection, "zhang"), "仓库管理员");
}

TEST(Role, AdministratorRowsAreEverySpellingOfTheAccountAndNoOther) {
    test::TempDir install;
    processState().installationDir = install.path();
    test::TestDatabase db;
    test::createCompanySchema(db.connection);
    db.run(
        "insert into system_password ([登陆名],[角色策略]) values ('manager','管理员'),"
        "('MANAGER','销售员'),('mAnAgEr',''),('managers',''),('manage',''),('zhang','')");
    const auto rows = administratorRows(db.connection);
    ASSERT_TRUE(rows);
    std::vector<std::string> accounts;
    for (const AccountRowName& row : *rows) accounts.push_back(row.account);
    std::sort(accounts.begin(), accounts.end());
    // 'managers' and 'manage' are left out: only a case-insensitive match of the whole name
    // counts.
    EXPECT_EQ(accounts, (std::vector<std::string>{"MANAGER", "mAnAgEr", "manager"}));

    // Every letter-case spelling, each once: one lookup of the account index apiece.
    const std::string condition = administratorRowsCondition("a1b");
    // Two letters give 2×2 = 4 spellings, while the digit has just one, so the list holds four
    // names.
    EXPECT_EQ(condition, "[登陆名] in ('a1b','A1b','a1B','A1B')");
    const std::string manager = administratorRowsCondition("manager");
    // Seven letters give 2^7 = 128 spellings, which a list joins with 127 commas.
    EXPECT_EQ(std::count(manager.begin(), manager.end(), ','), 127);
    // With eleven letters the list would need 2^11 = 2048 names, so the condition compares lower()
    // of the column instead.
    EXPECT_EQ(administratorRowsCondition("abcdefghijk"), "lower([登陆名])='abcdefghijk'");

    // A read that fails is no answer about the rows.
    db.run("drop table system_password");
    // The result tests false here rather than holding an empty list.
    EXPECT_FALSE(administratorRows(db.connection));
}
