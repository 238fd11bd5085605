#include "company/role.h"

#include "company/row_ops.h"
#include "config/settings.h"
#include "text/ascii.h"

namespace atrium {

std::string rolePolicyFor(DbConnection& db, const std::string& account) {
    if (asciiLower(account) == asciiLower(installationSettings().adminAccount))
        return kUnrestrictedRole;
    return readValueByKey(db, "system_password", "角色策略", "登陆名", account);
}

}  // namespace atrium
