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

void createDatabase(const fs::path& dir, const std::optional<std::string>& kindText, bool force) {
    std::string error;
    bool ok = false;
    if (kindText) {
        demo::SchemaServer server;
        demo::schemaServerOfKind(databaseKind(*kindText), server);
        DbConnection db = openNewDatabase(dir);
        ok = demo::fillServerCompanyDatabase(db, server, force, error);
    } else {
        ok = demo::createCompanyDatabase(dir / "data/company.db", dir / kNowExtensionFileName,
                                         error);
    }
    if (!ok) throw std::runtime_error(error);
}

// The company's name and the built-in administrator with the role "管理员", the state "正常"
// and the password's salted hash.
void addCompanyAndAdministrator(const fs::path& dir, const std::string& company,
                                const std::string& admin, const std::string& password) {
    DbConnection db = openNewDatabase(dir);
    const std::string hash = hashPassword(password);
    DbConnectionRunner runner(db);
    if (hash.empty() ||
        !db.execute("insert into system_info ([项目],[项目值]) values ('企业名称','" +
                    sqlQuote(company) + "')") ||
        !db.execute("insert into system_password ([登陆名],[姓名],[角色策略],[帐号状态]) "
                    "values ('" +
                    sqlQuote(admin) + "','系统管理员','管理员','正常')") ||
        !storePasswordHash(runner, admin, hash))
        throw std::runtime_error("cannot add the administrator account: " + db.lastError());
}

}  // namespace

int cmdInit(const std::vector<std::string>& argv) {
    Args args = parseArgs(argv, {"force"});
    args.allowOnly({"force", "company", "kind", "server", "port", "database", "user", "password",
                    "tls", "ca"});
    if (args.words.size() != 1) throw UsageError("init takes one DIR");
    const std::optional<std::string> kindText = serverKindOption(args, "init");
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
    if (kindText)
        writeServerConnection(dir, args);
    else
        writeEmbeddedConnection(dir);
    createDatabase(dir, kindText, force);
    const std::string company = args.option("company").value_or("");
    addCompanyAndAdministrator(dir, company, admin, *password);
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
    std::printf(
        "  next: atrium-admin user add %s ACCOUNT --role ROLE, then atrium-admin doctor %s\n",
        dir.c_str(), dir.c_str());
    return 0;
}

}  // namespace atrium::admin
