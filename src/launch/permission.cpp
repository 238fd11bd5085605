/*
 * Decides whether a role may run a module. Only a role other than the two unrestricted ones costs
 * a lookup in system_soft_limit.
 */
#include "launch/permission.h"

#include "company/role.h"
#include "company/row_ops.h"
#include "db/sql_text.h"

namespace atrium {

std::string modulePermissionCondition(const std::string& role, const std::string& moduleName) {
    return "[角色策略]='" + sqlQuote(role) + "' and [模块名称]='" + sqlQuote(moduleName) + "'";
}

bool checkModulePermission(DbConnection& db, const std::string& account,
                           const std::string& moduleName, const std::string& role) {
    // An empty role costs one read for the account's role.
    const std::string effective = role.empty() ? rolePolicyFor(db, account) : role;
    // Both unrestricted roles return before any query for the grant row.
    if (effective == kUnrestrictedRole || effective == kDefaultPermissionRole) return true;
    return rowExists(db, "system_soft_limit", modulePermissionCondition(effective, moduleName));
}

}  // namespace atrium
