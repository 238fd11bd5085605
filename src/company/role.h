#pragma once
// The role of an account: "管理员" is unrestricted; any other text, the empty one included, is
// the key that role-filtered queries compare with the role columns of their grant tables.
// Read afresh at every call.
#include <string>

namespace atrium {

class DbConnection;

inline constexpr const char kUnrestrictedRole[] = "管理员";

// The built-in administrator account (any letter case) is "管理员" without a database read;
// any other account has the 角色策略 of its system_password row, or "" without one.
std::string rolePolicyFor(DbConnection& db, const std::string& account);

}  // namespace atrium
