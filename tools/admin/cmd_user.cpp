// atrium-admin user list|add|lock|unlock|role|remove DIR ...: the accounts of the company
// database (table system_password). Passwords are set with `atrium-admin passwd`. Where every
// person signs in to the server as themselves, each account's server login changes with its row.
#include <cstdio>
#include <filesystem>
#include <map>

#include "accounts.h"
#include "args.h"
#include "commands.h"
#include "company/role.h"
#include "company/server_login.h"
#include "config/process_state.h"
#include "config/settings.h"
#include "db/db_connection.h"
#include "db/sql_text.h"
#include "open_installation.h"
#include "server_logins.h"
#include "text_columns.h"

namespace atrium::admin {
namespace {

namespace fs = std::filesystem;

// The state of a locked account; only "正常" may log in.
const char kLocked[] = "锁定";

struct Target {
    fs::path dir;
    std::string account;
    // Where every person signs in as themselves: the server that keeps the account's login.
    std::optional<LoginServer> logins;
};

std::string condition(const std::string& account) {
    return " where [登陆名]='" + sqlQuote(account) + "'";
}

int fail(const std::string& text) {
    std::fprintf(stderr, "atrium-admin user: %s\n", text.c_str());
    return 1;
}

// The login's failure, said with the account's; 1.
int failOnServer(const Target& t, const std::string& what, const std::string& error) {
    return fail(what + " " + serverLoginFor(t.logins->database, t.account) + ": " + error);
}

int list(DbConnection& db, bool persons) {
    std::vector<std::vector<std::string>> rows = {
        {"ACCOUNT", "NAME", "ROLE", "STATE", "PASSWORD", ""}};
    ResultSet rs = db.query(
        "select [登陆名],[姓名],[角色策略],[帐号状态],[密码散列] from system_password order by "
        "[登陆名]");
    for (rs.first(); !rs.isPastLast(); rs.next()) {
        const std::string account = rs.readField(1);
        const bool admin = isBuiltInAdministrator(account);
        rows.push_back({account, rs.readField(2), admin ? "管理员" : rs.readField(3),
                        rs.readField(4),
                        persons                   ? "server"
                        : rs.readField(5).empty() ? "none"
                                                  : "set",
                        isOtherSpellingOfAdministrator(account)
                            ? "another spelling of the built-in administrator: the login refuses "
                              "it and every administrator's login until it is removed"
                        : admin ? "built-in administrator"
                                : ""});
    }
    rs.close();
    for (auto& row : rows)
        for (std::string& cell : row) cell = terminalText(cell);
    std::fputs(alignedColumns(rows).c_str(), stdout);
    return 0;
}

// The system compares accounts with the administrator ignoring letter case: a row under another
// spelling would be the administrator with a password and role of its own.
void refuseOtherSpellingOfAdministrator(const std::string& account) {
    if (isOtherSpellingOfAdministrator(account))
        throw UsageError(account + " is the built-in administrator " +
                         installationSettings().adminAccount +
                         " in other letter case (accounts are compared with the administrator "
                         "ignoring case); choose another ACCOUNT");
}

// The arguments of `user add`, checked before the database is opened.
void checkAddArguments(const Target& t, const Args& args) {
    if (!isAccountName(t.account))
        throw UsageError(
            "an ACCOUNT may not be empty, hold control characters or begin or end "
            "with a space");
    const std::optional<std::string> role = args.option("role");
    if (!role || role->empty()) throw UsageError("user add needs --role ROLE");
    args.requireStorableOptions({"role", "name"});
    refuseOtherSpellingOfAdministrator(t.account);
}

// Whether the account has a row; a failed read is an answer of its own, never "no account".
AccountLookup lookUp(DbConnection& db, const std::string& account) {
    DbConnectionRunner runner(db);
    return readAccount(runner, account).lookup;
}

int unreadable(DbConnection& db, const std::string& account) {
    return fail("cannot read the account " + account + " from system_password: " + db.lastError());
}

int add(DbConnection& db, const Target& t, const Args& args) {
    const std::optional<std::string> role = args.option("role");
    const AccountLookup lookup = lookUp(db, t.account);
    if (lookup == AccountLookup::Unreadable) return unreadable(db, t.account);
    if (lookup == AccountLookup::Found) return fail("the account " + t.account + " exists");
    if (t.logins) {
        if (const std::string problem =
                loginNameProblem(t.logins->kind, t.logins->database, t.account);
            !problem.empty())
            return fail(problem);
    }
    if (!db.execute("insert into system_password "
                    "([登陆名],[姓名],[角色策略],[帐号状态],[上次获取时间],[密码散列]) values ('" +
                    sqlQuote(t.account) + "','" + sqlQuote(args.option("name").value_or("")) +
                    "','" + sqlQuote(*role) + "','" + kAccountUsable + "','','')"))
        return fail("cannot add " + t.account + ": " + db.lastError());
    // The login signs in with nothing anyone knows until passwd sets its password.
    if (t.logins) {
        if (const std::string error = createLogin(*t.logins, t.account, randomPassword(), true,
                                                  isAdministratorAccount(t.account, *role), *role);
            !error.empty()) {
            db.execute("delete from system_password" + condition(t.account));
            return failOnServer(t, "cannot make the server login", error);
        }
    }
    std::printf("account %s added with the role %s\n", t.account.c_str(), role->c_str());
    std::printf("  its password: atrium-admin passwd %s %s -\n", t.dir.c_str(), t.account.c_str());
    return 0;
}

// Sets one column of the account's rows.
int update(DbConnection& db, const Target& t, const std::string& column, const std::string& value,
           const std::string& done) {
    const AccountLookup lookup = lookUp(db, t.account);
    if (lookup == AccountLookup::Unreadable) return unreadable(db, t.account);
    if (lookup == AccountLookup::NoSuchAccount)
        return fail("no account " + t.account + " in system_password");
    if (!db.execute("update system_password set [" + column + "]='" + sqlQuote(value) + "'" +
                    condition(t.account)))
        return fail("cannot change " + t.account + ": " + db.lastError());
    std::printf("%s %s\n", t.account.c_str(), done.c_str());
    return 0;
}

// Locks or unlocks the account. A lock takes the login's right to sign in first, so that a
// failure in between never leaves a locked account whose login still signs in.
int setLocked(DbConnection& db, const Target& t, bool locked) {
    if (t.logins && locked) {
        if (const AccountLookup lookup = lookUp(db, t.account); lookup != AccountLookup::Found)
            return lookup == AccountLookup::Unreadable
                       ? unreadable(db, t.account)
                       : fail("no account " + t.account + " in system_password");
        if (const std::string error = setLoginEnabled(*t.logins, t.account, false); !error.empty())
            return failOnServer(t, "cannot lock the server login", error);
    }
    if (const int failed = update(db, t, "帐号状态", locked ? kLocked : kAccountUsable,
                                  locked ? "locked" : "unlocked"))
        return failed;
    if (t.logins && !locked) {
        if (const std::string error = setLoginEnabled(*t.logins, t.account, true); !error.empty())
            return failOnServer(t, "the account is unlocked, but not the server login", error);
    }
    return 0;
}

// Changes the role policy and, where every person signs in as themselves, the groups of the
// account's login with it.
int changeRole(DbConnection& db, const Target& t, const std::string& role) {
    if (const int failed = update(db, t, "角色策略", role, "now has the role " + role))
        return failed;
    if (t.logins) {
        if (const std::string error =
                setLoginGroups(*t.logins, t.account, isAdministratorAccount(t.account, role), role);
            !error.empty())
            return failOnServer(t, "the role is changed, but not the groups of the server login",
                                error);
    }
    return 0;
}

// A row under another spelling of the administrator is removed by its [ID]: where the database
// compares ignoring case, a condition on the name would take the administrator's own row too.
int removeOtherSpelling(DbConnection& db, const Target& t) {
    const auto rows = administratorRows(db);
    if (!rows) return unreadable(db, t.account);
    std::string ids;
    for (const AccountRowName& row : *rows)
        if (row.account == t.account) ids += (ids.empty() ? "'" : ",'") + sqlQuote(row.id) + "'";
    if (ids.empty())
        return fail(t.account + " is the built-in administrator and cannot be removed");
    if (!db.execute("delete from system_password where [ID] in (" + ids + ")"))
        return fail("cannot remove " + t.account + ": " + db.lastError());
    std::printf("%s removed (it was another spelling of the built-in administrator)\n",
                t.account.c_str());
    return 0;
}

int remove(DbConnection& db, const Target& t) {
    if (isOtherSpellingOfAdministrator(t.account)) return removeOtherSpelling(db, t);
    if (isBuiltInAdministrator(t.account))
        return fail(t.account + " is the built-in administrator and cannot be removed");
    const AccountLookup lookup = lookUp(db, t.account);
    if (lookup == AccountLookup::Unreadable) return unreadable(db, t.account);
    if (lookup == AccountLookup::NoSuchAccount)
        return fail("no account " + t.account + " in system_password");
    // The login goes first: an account row without a login signs in nowhere. A login that is
    // not there (or none of this database's people) is left to the server's administrators.
    if (t.logins) {
        if (const std::string error = dropLogin(*t.logins, t.account);
            !error.empty() && !isNoSuchLogin(error))
            return failOnServer(t, "cannot remove the server login", error);
    }
    if (!db.execute("delete from system_password" + condition(t.account)))
        return fail("cannot remove " + t.account + ": " + db.lastError());
    std::printf("%s removed\n", t.account.c_str());
    return 0;
}

}  // namespace

int cmdUser(const std::vector<std::string>& argv) {
    Args args = parseArgs(argv);
    if (args.words.empty()) throw UsageError("user needs list, add, lock, unlock, role or remove");
    const std::string& action = args.words[0];
    // The words each action takes after the action: DIR, then ACCOUNT, then ROLE.
    const std::map<std::string, size_t> wordCounts = {{"list", 1},   {"add", 2},  {"lock", 2},
                                                      {"unlock", 2}, {"role", 3}, {"remove", 2}};
    auto expected = wordCounts.find(action);
    if (expected == wordCounts.end()) throw UsageError("unknown user action '" + action + "'");
    if (action == "add")
        args.allowOnly({"role", "name"});
    else
        args.allowOnly({});
    if (args.words.size() != expected->second + 1)
        throw UsageError("user " + action + " takes " +
                         (expected->second == 1   ? "DIR"
                          : expected->second == 2 ? "DIR ACCOUNT"
                                                  : "DIR ACCOUNT ROLE"));
    Target t{fs::absolute(args.words[1]).lexically_normal(),
             args.words.size() > 2 ? args.words[2] : std::string(), std::nullopt};
    if (action == "role" && args.words[3].empty()) throw UsageError("user role needs a ROLE");
    // The administrator's name is that of the installation's atrium.ini.
    processState().installationDir = t.dir;
    if (const std::string problem = settingsFilesProblem(t.dir); !problem.empty())
        return fail(problem);
    // Each is a key of the accounts table or stored in it: none may come back changed.
    if (action != "list") requireStorable(t.account, "ACCOUNT");
    if (action == "role") {
        requireStorable(args.words[3], "ROLE");
        refuseOtherSpellingOfAdministrator(t.account);
    }
    if (action == "add") checkAddArguments(t, args);
    DbConnection db;
    if (!openInstallationTable(db, t.dir, "system_password", "user")) return 1;
    if (std::optional<LoginServer> logins = loginServerOf(db, t.dir)) t.logins.emplace(*logins);
    if (action == "list") return list(db, t.logins.has_value());
    if (action == "add") return add(db, t, args);
    if (action == "remove") return remove(db, t);
    if (action == "lock") return setLocked(db, t, true);
    if (action == "unlock") return setLocked(db, t, false);
    if (isBuiltInAdministrator(t.account))
        return fail(t.account + " is the built-in administrator, whose role is always 管理员");
    return changeRole(db, t, args.words[3]);
}

}  // namespace atrium::admin
