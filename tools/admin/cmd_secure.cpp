// atrium-admin secure DIR: converts an installation whose workstations share one server account
// into one where every person signs in to the server as themselves. Every account gets a login
// of its own with a one-time password, the company tables keep no password material, the server
// takes its groups and rights, the shared account loses its rights on the company database and
// lib/Connect.dat names the server without any account.
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "args.h"
#include "commands.h"
#include "company/connection_options.h"
#include "company/connection_settings.h"
#include "company/open_connection.h"
#include "company/role.h"
#include "company/server_login.h"
#include "config/process_state.h"
#include "db/db_connection.h"
#include "db/sql_text.h"
#include "installation_setup.h"
#include "open_installation.h"
#include "password_file.h"
#include "server_logins.h"

namespace atrium::admin {
namespace {

namespace fs = std::filesystem;

// Prints the message under the command's name and returns the exit status 1, so each failing step
// can just return fail(...).
int fail(const std::string& text) {
    std::fprintf(stderr, "atrium-admin secure: %s\n", text.c_str());
    return 1;
}

// usable is true only for the state 正常 and is passed on to createLogin.
struct Account {
    std::string name;
    std::string role;
    bool usable = false;
};

// Every account of system_password; nothing when they cannot be read.
std::optional<std::vector<Account>> readAccounts(DbConnection& db) {
    // Ordered by account name, so logins are made in a stable order.
    ResultSet rows =
        db.query("select [登陆名],[角色策略],[帐号状态] from system_password order by [登陆名]");
    if (!db.lastError().empty()) return std::nullopt;
    std::vector<Account> accounts;
    for (rows.first(); !rows.isPastLast(); rows.next())
        accounts.push_back({rows.readField(1), rows.readField(2), rows.readField(3) == "正常"});
    rows.close();
    return accounts;
}

// The statements that take the shared account's rights on the company database. PostgreSQL:
// its grants on the database, the schema and everything in it. MariaDB: its grants on the
// database and its tables, for each host it is known from.
std::optional<std::vector<std::string>> revocations(DbConnection& db, int kind,
                                                    const std::string& database,
                                                    const std::string& shared, std::string& error) {
    if (kind == 7) {
        const std::string who = serverIdentifier(7, shared);
        return std::vector<std::string>{
            "revoke all on all tables in schema public from " + who,
            "revoke all on all sequences in schema public from " + who,
            "revoke all on all functions in schema public from " + who,
            "revoke all on schema public from " + who,
            "revoke all on database " + serverIdentifier(7, database) + " from " + who};
    }
    // MariaDB grants are held per user and host. The hosts come from mysql.db (database-wide
    // grants, with '' as table) and mysql.tables_priv (one row per table). A grant on the database
    // from '%' plus one on orders from 'localhost' gives a revoke on db.* from 'u'@'%' and one on
    // db.orders from 'u'@'localhost'.
    const std::string user = "'" + sqlQuote(shared) + "'";
    const std::string db_ = "'" + sqlQuote(database) + "'";
    ResultSet rows =
        db.query("select Host, '' from mysql.db where User=" + user + " and Db=" + db_ +
                 " union select Host, Table_name from mysql.tables_priv " + "where User=" + user +
                 " and Db=" + db_);
    if (!db.lastError().empty()) {
        error =
            "the shared account's grants cannot be listed (the owner may read mysql.db and "
            "mysql.tables_priv): " +
            db.lastError();
        return std::nullopt;
    }
    std::vector<std::string> statements;
    for (rows.first(); !rows.isPastLast(); rows.next()) {
        const std::string table = rows.readField(2);
        // An empty table name marks a database-wide grant, which is revoked on database.*.
        const std::string on = serverIdentifier(0, database) + "." +
                               (table.empty() ? "*" : serverIdentifier(0, table));
        statements.push_back("revoke all privileges on " + on + " from " + user + "@'" +
                             sqlQuote(rows.readField(1)) + "'");
    }
    rows.close();
    return statements;
}

// The passwords the accounts' logins get: read from --passwords-in (every account must have
// one), or made anew and written to --passwords-out before anything on the server changes.
std::optional<std::map<std::string, std::string>> passwordsFor(const Args& args,
                                                               const std::vector<Account>& accounts,
                                                               std::string& error) {
    // With --passwords-in, names in the file that match no account are ignored; the accounts it
    // lacks are listed together, e.g. "has no password for ann, bob".
    if (const std::optional<std::string> in = args.option("passwords-in")) {
        std::optional<std::map<std::string, std::string>> read = readPasswordFile(*in, error);
        if (!read) {
            error = *in + ": " + error;
            return std::nullopt;
        }
        std::string missing;
        for (const Account& a : accounts)
            if (!read->count(a.name)) missing += (missing.empty() ? "" : ", ") + a.name;
        if (!missing.empty()) {
            error = *in + " has no password for " + missing;
            return std::nullopt;
        }
        return read;
    }
    std::map<std::string, std::string> made;
    for (const Account& a : accounts) made[a.name] = randomPassword();
    // The option is present here because cmdSecure requires exactly one of the two.
    const std::string out = *args.option("passwords-out");
    if (std::string problem = writePasswordFile(out, made); !problem.empty()) {
        error = "cannot make " + out + ": " + problem;
        return std::nullopt;
    }
    return made;
}

}  // namespace

int cmdSecure(const std::vector<std::string>& argv) {
    Args args = parseArgs(argv);
    args.allowOnly({"passwords-out", "passwords-in", "user", "password"});
    if (args.words.size() != 1) throw UsageError("secure takes one DIR");
    // Equal presence means both or neither, and both are refused.
    if (args.option("passwords-out").has_value() == args.option("passwords-in").has_value())
        throw UsageError("secure takes either --passwords-out FILE or --passwords-in FILE");
    if (!args.option("user") || args.option("user")->empty() || !args.option("password"))
        throw UsageError("secure needs the owner's account: --user OWNER --password PW");
    const fs::path dir = fs::absolute(args.words[0]).lexically_normal();
    processState().installationDir = dir;
    if (const std::string problem = settingsFilesProblem(dir); !problem.empty())
        return fail(problem);
    const ConnectionFileRead file = readConnectionFile(dir);
    if (file.status != SealedFileStatus::Ok)
        return fail(connectionSettingsPath(dir).string() + " cannot be read");
    const ConnectionSettings settings = decipherConnectionSettings(dir, file.ciphered);
    const int kind = databaseKind(settings.kindText);
    // An empty kind text is refused as well, whatever kind it maps to.
    if (!kindSignsInPersons(kind) || settings.kindText.empty())
        return fail(
            "only installations on PostgreSQL (kind 7) or MySQL/MariaDB (kind 0) can "
            "have every person sign in as themselves");
    if (signsInPersons(settings)) return fail("every person signs in as themselves already");

    // The owner reuses the file's server, database, port and options with the given account, while
    // settings.user still names the shared account for the revocations.
    ConnectionSettings owner = settings;
    owner.user = *args.option("user");
    owner.password = *args.option("password");
    DbConnection db = openAsOwner(dir, owner);
    const std::optional<std::vector<Account>> read = readAccounts(db);
    if (!read) return fail("cannot read the accounts: " + db.lastError());
    // A row under another spelling of the administrator is refused at every login: it gets
    // no login of its own.
    std::vector<Account> accounts;
    for (const Account& a : *read) {
        if (isOtherSpellingOfAdministrator(a.name)) {
            std::printf("  %s: another spelling of the built-in administrator, no login made\n",
                        a.name.c_str());
            continue;
        }
        // One unusable name stops the command before anything on the server changes.
        if (const std::string problem = loginNameProblem(kind, settings.database, a.name);
            !problem.empty())
            return fail(problem);
        accounts.push_back(a);
    }
    const std::string& shared = settings.user;
    // When the shared account is the owner, no revocations are planned and a warning is printed at
    // the end instead.
    const bool sharedIsOwner = shared == owner.user;
    std::string error;
    std::optional<std::vector<std::string>> revoke;
    // The revocations are listed now but run last, so a failure reading the MariaDB grants stops
    // the command early.
    if (!shared.empty() && !sharedIsOwner) {
        revoke = revocations(db, kind, settings.database, shared, error);
        if (!revoke) return fail(error);
    }
    const std::optional<std::map<std::string, std::string>> passwords =
        passwordsFor(args, accounts, error);
    if (!passwords) return fail(error);

    // From here the server changes, in order: groups and rights, one login per account, the
    // emptied password column, then the revocations. A failure midway returns with the earlier
    // steps already done.
    if (error = runOwnerStatements(db, kind, settings.database); !error.empty())
        return fail("cannot give the server its groups and rights: " + error);
    const LoginServer server{db, kind, settings.database};
    for (const Account& a : accounts) {
        // Each login gets the account's own role and usable state, and is flagged as administrator
        // by name and role.
        if (error = createLogin(server, a.name, passwords->at(a.name), a.usable,
                                isAdministratorAccount(a.name, a.role), a.role);
            !error.empty())
            return fail("cannot make the server login " +
                        serverLoginFor(settings.database, a.name) + ": " + error);
    }
    // Empties every row, including the skipped spellings of the administrator.
    if (!db.execute("update system_password set [密码散列]=''"))
        return fail("cannot empty the password column of system_password: " + db.lastError());
    if (revoke)
        for (const std::string& statement : *revoke)
            if (!db.execute(statement))
                return fail("cannot take the shared account's rights: " + db.lastError());

    // Connect.dat is rewritten only after every server step has succeeded.
    writePersonSettings(dir, settings);

    std::printf("every person of %s signs in to the server as themselves\n", dir.c_str());
    // The count covers the logins made, so skipped spellings of the administrator are not
    // included.
    std::printf("  %zu server logins (%s.ACCOUNT), their one-time passwords %s %s\n",
                accounts.size(), settings.database.c_str(),
                args.option("passwords-in") ? "from" : "in",
                args.option("passwords-in") ? args.option("passwords-in")->c_str()
                                            : args.option("passwords-out")->c_str());
    std::printf("  lib/Connect.dat names the server, its database and the mode; no account\n");
    std::printf("  copy it to every workstation (atrium-admin connect ... --sign-in person)\n");
    // With no shared account there was nothing to revoke or warn about.
    if (shared.empty()) return 0;
    if (sharedIsOwner)
        std::fprintf(stderr,
                     "atrium-admin secure: warning: the shared account %s is the owner given "
                     "with --user and keeps its rights on the company database; every "
                     "workstation's lib/Connect.dat has held its password: change that password "
                     "on the server now\n",
                     shared.c_str());
    else
        std::printf("  the shared account %s has no rights on the company database any more\n",
                    shared.c_str());
    return 0;
}

}  // namespace atrium::admin
