/*
 * Gives an account's role policy: the configured administrator account gets kUnrestrictedRole
 * without a database query; any other account's policy is read from the system_password table.
 */
#include "config/role.h"

#include "config/records.h"
#include "config/settings.h"
#include "db/record_ops.h"
#include "platform/program_dir.h"
#include "text/ascii.h"

namespace atrium {

std::string rolePolicyFor(DbConnection& db, const std::string& account) {
    // Both sides are lower-cased for ASCII letters only, so "MANAGER" matches "manager".
    if (asciiLower(account) == asciiLower(settingsFor(installationDirectory()).adminAccount))
        return kUnrestrictedRole;
    return readValueByKey(db, "system_password", "角色策略", "登陆名", account);
}

std::string currentRolePolicy(DbConnection& db) {
    // The user file is read afresh here, and an unreadable one ends the program.
    return rolePolicyFor(db, readUserInfo(installationDirectory()).loginAccount);
}

}  // namespace atrium
