// A database or role name that no statement could carry safely makes no privilege statements
// (the caller then refuses the installation instead of running half of them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server_privileges.h"

using namespace atrium;

TEST(ServerPrivileges, ANameThatWouldEndAQuoteOrABracketMakesNoStatements) {
    for (int kind : {7, 0}) {
        EXPECT_FALSE(privilegeStatements(kind, "atrium_demo").empty()) << kind;
        EXPECT_FALSE(businessRoleStatements(kind, "atrium_demo", "销售员").empty()) << kind;
        for (const std::string& name :
             std::vector<std::string>{"", "a'b", "a\"b", "a`b", "a[b", "a]b", "a\\b", "a\nb",
                                      std::string("a\0b", 3), "a\x7F"}) {
            EXPECT_TRUE(privilegeStatements(kind, name).empty()) << kind << " " << name;
            EXPECT_TRUE(businessRoleStatements(kind, name, "销售员").empty()) << kind << name;
            EXPECT_TRUE(businessRoleStatements(kind, "atrium_demo", name).empty()) << kind << name;
        }
    }
    // Only the two servers where persons sign in as themselves.
    for (int kind : {1, 4, 5, 6})
        EXPECT_TRUE(privilegeStatements(kind, "atrium_demo").empty()) << kind;
}
