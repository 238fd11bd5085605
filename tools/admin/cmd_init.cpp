// atrium-admin init: an installation on a new, empty company database for real use: the
// company schema with its indexes, the system rows the shell needs to start and the built-in
// administrator's account, whose password is read from standard input.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "accounts.h"
#include "args.h"
#include "commands.h"
#include "company/connection_settings.h"
#include "company/role.h"
#include "company/server_login.h"
#include "config/settings.h"
#include "db/db_connection.h"
#include "db/sql_text.h"
#include "db/sqlite_connection.h"
#include "demo/demo_database.h"
#include "demo_programs.h"
#include "file_kind.h"
#include "installation_setup.h"
#include "password_input.h"
#include "platform/program_dir.h"
#include "server_logins.h"

namespace atrium::admin {
namespace {

namespace fs = std::filesystem;

// Why an existing embedded database file may not be replaced without --force: it holds tables,
// or it is no SQLite database whose tables can be counted ("" for an empty one).
std::string occupiedDatabase(const fs::path& file) {
    const char replaceIt[] = " (use --force to replace it)";
    if (std::string problem = irregularFileProblem(file); !problem.empty())
        return problem + replaceIt;
    DbConnection db;
    if (!db.open(installedSqliteConnectionString(file, programDirectory() / kNowExtensionFileName)))
        return file.string() + " cannot be opened as a database: " + db.lastError() + replaceIt;
    ResultSet rows = db.query("select count(*) from sqlite_master where type='table'");
    if (!db.lastError().empty())
        return file.string() + " is no database whose tables can be counted: " + db.lastError() +
               replaceIt;
    const std::string count = rows.readField(1);
    rows.close();
    if (count == "0") return "";
    return file.string() + " already holds " + count + " tables (use --force to replace them)";
}

// `owner`: the owner's connection where every person signs in as themselves, else the
// installation's own.
void createDatabase(const fs::path& dir, const std::optional<std::string>& kindText, bool force,
                    DbConnection* owner) {
    std::string error;
    bool ok = false;
    if (kindText) {
        demo::SchemaServer server;
        demo::schemaServerOfKind(databaseKind(*kindText), server);
        DbConnection own = owner ? DbConnection() : openNewDatabase(dir);
        ok = demo::fillServerCompanyDatabase(owner ? *owner : own, server, force, error);
    } else {
        ok = demo::createCompanyDatabase(dir / "data/company.db", dir / kNowExtensionFileName,
                                         error);
    }
    if (!ok) throw std::runtime_error(error);
}

// The company's name and the built-in administrator with the role "管理员" and the state
// "正常"; the password's salted hash when `hashed` (where every person signs in as themselves
// the server keeps the password, and the row none).
void addCompanyAndAdministrator(DbConnection& db, const std::string& company,
                                const std::string& admin, const std::string& password,
                                bool hashed) {
    const std::string hash = hashed ? hashPassword(password) : "";
    DbConnectionRunner runner(db);
    if ((hashed && hash.empty()) ||
        !db.execute("insert into system_info ([项目],[项目值]) values ('企业名称','" +
                    sqlQuote(company) + "')") ||
        !db.execute("insert into system_password ([登陆名],[姓名],[角色策略],[帐号状态]) "
                    "values ('" +
                    sqlQuote(admin) + "','系统管理员','管理员','正常')") ||
        (hashed && !storePasswordHash(runner, admin, hash)))
        throw std::runtime_error("cannot add the administrator account: " + db.lastError());
}

// Where every person signs in as themselves: the server's groups, rights and login procedures,
// run by the owner, and the administrator's login.
void securePersonServer(DbConnection& owner, const ConnectionSettings& settings,
                        const std::string& admin, const std::string& password) {
    const int kind = databaseKind(settings.kindText);
    if (const std::string error = runOwnerStatements(owner, kind, settings.database);
        !error.empty())
        throw std::runtime_error("cannot give the server its groups and rights: " + error);
    const LoginServer server{owner, kind, settings.database};
    if (const std::string error =
            createLogin(server, admin, password, true, true, kUnrestrictedRole);
        !error.empty())
        throw std::runtime_error("cannot make the administrator's server login " +
                                 serverLoginFor(settings.database, admin) + ": " + error);
}

}  // namespace

int cmdInit(const std::vector<std::string>& argv) {
    Args args = parseArgs(argv, {"force"});
    args.allowOnly({"force", "company", "kind", "server", "port", "database", "user", "password",
                    "tls", "ca", "sign-in"});
    if (args.words.size() != 1) throw UsageError("init takes one DIR");
    const std::optional<std::string> kindText = serverKindOption(args, "init");
    const std::optional<std::string> signIn = args.option("sign-in");
    if (signIn && *signIn != "person" && *signIn != "shared")
        throw UsageError("init --sign-in takes person or shared");
    if (signIn && !kindText) throw UsageError("init --sign-in needs --kind 7 or 0");
    const bool persons = signIn == "person";
    const bool force = args.option("force").has_value();
    const fs::path dir = fs::absolute(args.words[0]).lexically_normal();
    args.requireStorableOptions({"company"});
    if (!kindText) requireStorableFolder(dir);
    if (refuseExistingInstallation(dir, args, "init")) return 1;
    const fs::path embedded = dir / "data/company.db";
    if (!kindText && !force && fs::exists(embedded)) {
        if (const std::string occupied = occupiedDatabase(embedded); !occupied.empty()) {
            std::fprintf(stderr, "atrium-admin init: %s\n", occupied.c_str());
            return 1;
        }
    }
    // The administrator the installation will name: atrium.ini beside the programs is copied
    // into DIR, else DIR keeps its own.
    const std::string admin =
        settingsFor(fs::exists(settingsFile(programDirectory())) ? programDirectory() : dir)
            .adminAccount;
    const std::optional<std::string> password =
        readPassword("init", "password of the administrator " + admin + ": ", true);
    if (!password) return 1;
    if (password->empty()) {
        std::fprintf(stderr, "atrium-admin init: the administrator's password is empty\n");
        return 1;
    }
    fs::create_directories(dir / "lib");
    fs::create_directories(dir / "data");
    installPrograms(dir);
    const std::string company = args.option("company").value_or("");
    if (persons) {
        // The owner's account is used while init runs and kept nowhere.
        const ConnectionSettings settings = serverSettings(args);
        if (const std::string problem =
                loginNameProblem(databaseKind(*kindText), settings.database, admin);
            !problem.empty())
            throw std::runtime_error(problem);
        writePersonConnection(dir, args);
        DbConnection owner = openAsOwner(dir, settings);
        createDatabase(dir, kindText, force, &owner);
        addCompanyAndAdministrator(owner, company, admin, *password, false);
        securePersonServer(owner, settings, admin, *password);
    } else {
        if (kindText)
            writeServerConnection(dir, args);
        else
            writeEmbeddedConnection(dir);
        createDatabase(dir, kindText, force, nullptr);
        DbConnection db = openNewDatabase(dir);
        addCompanyAndAdministrator(db, company, admin, *password, true);
    }
    writePreferencesHelpAndLog(dir);
    // Last, as they mark a finished installation.
    writeInstallationFiles(dir, company, company, admin);
    std::printf("installation in %s\n", dir.c_str());
    if (kindText)
        std::printf("  company database: kind %s on %s, database %s (tables and indexes made)\n",
                    kindText->c_str(), args.option("server").value_or("localhost").c_str(),
                    args.option("database").value_or("atrium").c_str());
    else
        std::printf("  company database: %s (embedded SQLite)\n", embedded.c_str());
    std::printf("  administrator: %s (role 管理员)\n", admin.c_str());
    if (persons)
        std::printf(
            "  every person signs in to the server as themselves; the administrator's server "
            "login: %s\n",
            serverLoginFor(args.option("database").value_or("atrium"), admin).c_str());
    std::printf(
        "  next: atrium-admin user add %s ACCOUNT --role ROLE, then atrium-admin doctor %s\n",
        dir.c_str(), dir.c_str());
    return 0;
}

}  // namespace atrium::admin
