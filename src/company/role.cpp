/*
 * Decides who is the built-in administrator by matching the configured account with ASCII case
 * ignored, and looks up an account's role policy. administratorRows finds the matching
 * system_password rows. A SQL condition narrows them on the server, and isBuiltInAdministrator
 * confirms each one.
 */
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
    // If the configured account is "Admin", then "admin" gives true here and "Admin" gives false.
    return isBuiltInAdministrator(account) && account != installationSettings().adminAccount;
}

std::string administratorRowsCondition(std::string_view adminAccount) {
    const std::string lower = asciiLower(adminAccount);
    std::vector<size_t> letters;
    for (size_t i = 0; i < lower.size(); ++i)
        if (lower[i] >= 'a' && lower[i] <= 'z') letters.push_back(i);
    // Each spelling is one lookup of the account index; a name of very many letters is looked
    // for through lower(), which reads the table.
    if (letters.size() > kMostSpelledLetters) return "lower([登陆名])='" + sqlQuote(lower) + "'";
    std::string condition = "[登陆名] in (";
    // Every mix of upper and lower case is listed. For "ab", the letters sit at 0 and 1, and masks
    // 0 to 3 give 'ab', 'Ab', 'aB' and 'AB'; non-letters stay unchanged.
    for (size_t mask = 0; mask < (size_t{1} << letters.size()); ++mask) {
        std::string spelling = lower;
        for (size_t bit = 0; bit < letters.size(); ++bit)
            if (mask & (size_t{1} << bit)) spelling[letters[bit]] -= 'a' - 'A';
        condition += (mask ? ",'" : "'") + sqlQuote(spelling) + "'";
    }
    return condition + ")";
}

std::optional<std::vector<AccountRowName>> administratorRows(DbConnection& db) {
    // The condition narrows the rows on the server; the system's own comparison decides.
    ResultSet rs = db.query("select [ID],[登陆名] from system_password where " +
                            administratorRowsCondition(installationSettings().adminAccount));
    // A failed query gives nothing rather than an empty list, so callers can tell no rows from an
    // error.
    if (!db.lastError().empty()) return std::nullopt;
    std::vector<AccountRowName> rows;
    for (rs.first(); !rs.isPastLast(); rs.next())
        if (std::string account = rs.readField(2); isBuiltInAdministrator(account))
            rows.push_back({rs.readField(1), std::move(account)});
    const bool failed = rs.failed();
    rs.close();
    if (failed) return std::nullopt;
    return rows;
}

std::string rolePolicyFor(DbConnection& db, const std::string& account) {
    // The administrator's policy is fixed and is never read from the table.
    if (isBuiltInAdministrator(account)) return kUnrestrictedRole;
    return readValueByKey(db, "system_password", "角色策略", "登陆名", account);
}

}  // namespace atrium
