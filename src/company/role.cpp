#include "company/role.h"

#include "company/row_ops.h"
#include "config/settings.h"
#include "db/db_connection.h"
#include "db/sql_text.h"
#include "text/ascii.h"

namespace atrium {

bool isBuiltInAdministrator(std::string_view account) {
    return asciiLower(account) == asciiLower(installationSettings().adminAccount);
}

bool isOtherSpellingOfAdministrator(std::string_view account) {
    return isBuiltInAdministrator(account) && account != installationSettings().adminAccount;
}

std::optional<std::vector<AccountRowName>> administratorRows(DbConnection& db) {
    // lower() narrows the rows on the server; the system's own comparison decides.
    ResultSet rs = db.query("select [ID],[登陆名] from system_password where lower([登陆名])='" +
                            sqlQuote(asciiLower(installationSettings().adminAccount)) + "'");
    if (!db.lastError().empty()) return std::nullopt;
    std::vector<AccountRowName> rows;
    for (rs.first(); !rs.isPastLast(); rs.next())
        if (std::string account = rs.readField(2); isBuiltInAdministrator(account))
            rows.push_back({rs.readField(1), std::move(account)});
    rs.close();
    return rows;
}

std::string rolePolicyFor(DbConnection& db, const std::string& account) {
    if (isBuiltInAdministrator(account)) return kUnrestrictedRole;
    return readValueByKey(db, "system_password", "角色策略", "登陆名", account);
}

}  // namespace atrium
