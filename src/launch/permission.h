#pragma once
// Whether a role may run a module. The flow pages disable the buttons of modules the user's role
// may not run; the trees and the module selection window filter by their queries instead.
#include <string>

namespace atrium {

class DbConnection;

// The role that may run every module besides "管理员".
inline constexpr const char kDefaultPermissionRole[] = "默认权限";

// "[角色策略]='" role "' and [模块名称]='" module name "'", both values quoted.
std::string modulePermissionCondition(const std::string& role, const std::string& moduleName);

// The role is `role` when it is not empty, else the account's (rolePolicyFor). "管理员" and
// "默认权限" may run every module, without a database read; any other role the modules granted to
// it by name in system_soft_limit. A query the server rejects counts as no grant. Shows and
// writes nothing.
bool checkModulePermission(DbConnection& db, const std::string& account,
                           const std::string& moduleName, const std::string& role = {});

}  // namespace atrium
