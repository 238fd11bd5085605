#pragma once
// The role of an account: "管理员" is unrestricted; any other text, the empty one included, is
// the key that role-filtered queries compare with the role columns of their grant tables.
// Read afresh at every call.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace atrium {

class DbConnection;

inline constexpr const char kUnrestrictedRole[] = "管理员";

// The built-in administrator account: the installation's AdminAccount, compared after both are
// lower-cased, so the name matches in any letter case.
bool isBuiltInAdministrator(std::string_view account);

// A second name of the built-in administrator: an account that is the administrator by the
// comparison above but is not spelled as AdminAccount ("MANAGER" or "Manager" for "manager").
// A row under such a name would be the administrator with a password and role of its own, so
// none may be added and the login refuses one.
bool isOtherSpellingOfAdministrator(std::string_view account);

struct AccountRowName {
    std::string id;       // [ID]
    std::string account;  // [登陆名] as stored
};

// The condition on system_password that finds every letter-case spelling of `adminAccount`
// through the account index: "[登陆名] in ('manager','Manager',...)".
inline constexpr size_t kMostSpelledLetters = 10;
std::string administratorRowsCondition(std::string_view adminAccount);

// The system_password rows whose account is the built-in administrator, however spelled;
// nothing when the query or reading its rows failed.
std::optional<std::vector<AccountRowName>> administratorRows(DbConnection& db);

// The built-in administrator account (any letter case) is "管理员" without a database read;
// any other account has the 角色策略 of its system_password row, or "" without one.
std::string rolePolicyFor(DbConnection& db, const std::string& account);

}  // namespace atrium
