/*
 * Builds a complete demo installation in one folder. It creates folders and programs, then writes
 * either a server connection and fills that server with demo data, or an embedded SQLite
 * connection and database. Next it sets account passwords, stores workbench pictures, writes each
 * account's module list and the preferences, and finally writes the installation files. Each
 * helper opens its own connection through openNewDatabase on the connection file that cmdDemo has
 * already written, so they must run after it. The installation files are written last because they
 * mark the installation as finished.
 */
#include <cstdio>
#include <filesystem>

#include "accounts.h"
#include "args.h"
#include "commands.h"
#include "company/connection_settings.h"
#include "company/module_file.h"
#include "company/row_ops.h"
#include "db/db_connection.h"
#include "db/sql_text.h"
#include "demo/demo_database.h"
#include "demo/demo_workbench_pictures.h"
#include "demo_programs.h"
#include "installation_setup.h"
#include "platform/program_dir.h"

namespace atrium::admin {
namespace {

namespace fs = std::filesystem;

const char kCompany[] = "华东精密机械有限公司";
const char kDemoAccount[] = "manager";
// Every demo account logs in with this password.
const char kDemoPassword[] = "atrium";
// zhaolei gets the common password but no module file, and the summary lists it as locked.
const char* const kDemoAccounts[] = {"manager", "zhangwei", "lina", "zhaolei"};

void setDemoPasswords(const fs::path& dir) {
    DbConnection db = openNewDatabase(dir);
    DbConnectionRunner runner(db);
    // One hash is computed and stored for every account. The first account whose store fails stops
    // the run.
    const std::string hash = hashPassword(kDemoPassword);
    for (const char* account : kDemoAccounts)
        if (!storePasswordHash(runner, account, hash))
            throw std::runtime_error(std::string("cannot set the password of ") + account);
}

// The workbench pictures, in one transaction on the embedded database.
void paintDemoWorkbench(const fs::path& dir, bool embedded) {
    DbConnection db = openNewDatabase(dir);
    // Only the embedded database is wrapped in a transaction. On a server each picture statement
    // runs alone. `ok` short-circuits, so no statement runs after the first failure.
    bool ok = !embedded || db.execute("begin");
    for (const std::string& statement : demo::demoWorkbenchPictureStatements())
        ok = ok && db.execute(statement);
    if (!ok || (embedded && !db.execute("commit")))
        throw std::runtime_error("cannot store the workbench pictures: " + db.lastError());
}

// "我的模块" of each demo account: the first operations of the modules its role may use.
void writeModuleFiles(const fs::path& dir) {
    DbConnection db = openNewDatabase(dir);
    fs::create_directories(dir / "Recent");
    // zhaolei is left out, as the locked account.
    for (const char* account : {"manager", "zhangwei", "lina"}) {
        const std::string role =
            readValueByKey(db, "system_password", "角色策略", "登陆名", account);
        // An administrator gets every active module with [标]=2. Other roles get the active modules
        // that system_soft_limit grants their role, joined on [模块编号] with the role quoted into the
        // SQL. Both lists are ordered by main module, then position.
        std::string sql = role == "管理员"
                              ? "select [模块名称],[模块身份证] from system_soft where [状态]='Y' "
                                "and [标]=2 order by "
                                "[主模块编号],[顺序]"
                              : "select system_soft.[模块名称],system_soft.[模块身份证] from "
                                "system_soft,system_soft_limit where "
                                "system_soft.[模块编号]=system_soft_limit.[模块编号] and "
                                "system_soft_limit.[角色策略]='" +
                                    sqlQuote(role) +
                                    "' and system_soft.[状态]='Y' order by "
                                    "system_soft.[主模块编号],system_soft.[顺序]";
        std::vector<ModuleFileRecord> modules;
        ResultSet rs = db.query(sql);
        // At most six modules go into each account's file.
        for (rs.first(); !rs.isPastLast() && modules.size() < 6; rs.next())
            modules.push_back({rs.readField(1), rs.readField(2)});
        rs.close();
        const fs::path file = moduleFilePath(dir, account);
        // Each file goes to the path moduleFilePath gives for the account, and checkWritten
        // handles a failed write.
        checkWritten(writeModuleFile(file, modules), file);
    }
}

// The demo's tables and data on the database server that lib/Connect.dat names.
void installServerDemoDatabase(const fs::path& dir, int kind, bool replace) {
    demo::SchemaServer server;
    // The numeric kind comes from the --kind text, via databaseKind in cmdDemo.
    demo::schemaServerOfKind(kind, server);
    DbConnection db = openNewDatabase(dir);
    std::string error;
    if (!demo::fillServerDemoDatabase(db, server, replace, error)) throw std::runtime_error(error);
}

}  // namespace

int cmdDemo(const std::vector<std::string>& argv) {
    // "force" takes no value, so "demo --force DIR" keeps DIR as the folder word.
    Args args = parseArgs(argv, {"force"});
    args.allowOnly(
        {"force", "kind", "server", "port", "database", "user", "password", "tls", "ca"});
    if (args.words.size() != 1) throw UsageError("demo takes one DIR");
    const std::optional<std::string> kindText = serverKindOption(args, "demo");
    const fs::path dir = fs::absolute(args.words[0]).lexically_normal();
    // Only the embedded layout checks the folder with requireStorableFolder.
    if (!kindText) requireStorableFolder(dir);
    // Returns exit code 1 without creating anything when refuseExistingInstallation refuses.
    if (refuseExistingInstallation(dir, args, "demo")) return 1;
    fs::create_directories(dir / "lib");
    fs::create_directories(dir / "data");
    installPrograms(dir);
    if (kindText) {
        writeServerConnection(dir, args);
        // --force is passed on as permission to replace demo data already on the server.
        installServerDemoDatabase(dir, databaseKind(*kindText), args.option("force").has_value());
    } else {
        writeEmbeddedConnection(dir);
        demo::installDemoDatabase(dir);
    }
    setDemoPasswords(dir);
    // `!kindText` means embedded, which selects the single transaction.
    paintDemoWorkbench(dir, !kindText);
    writeModuleFiles(dir);
    writePreferencesHelpAndLog(dir);
    // Last, as they mark a finished installation: a demo refused by its database server leaves
    // a folder that the next try may use without --force.
    writeInstallationFiles(dir, kCompany, kCompany, kDemoAccount);
    std::printf("demo installation in %s\n", dir.c_str());
    std::printf("  lib/systeminfo.dat, lib/userinfo.dat, lib/images.dat  installation files\n");
    if (kindText) {
        std::printf(
            "  lib/Connect.dat                                       database kind %s on "
            "%s, database %s\n",
            kindText->c_str(), args.option("server").value_or("localhost").c_str(),
            args.option("database").value_or("atrium").c_str());
    } else {
        std::printf(
            "  lib/Connect.dat                                       embedded SQLite database "
            "(data/company.db)\n");
        std::printf(
            "  data/company.db                                       company database of %s\n",
            kCompany);
    }
    std::printf("  lib/errorlog.dat                                      failure log\n");
    std::printf("  programs and libraries                                copied from %s\n",
                programDirectory().c_str());
    std::printf("  systeminfo.ini, sysset.ini                            preferences\n");
    std::printf("  help/helpme.htm                                       help page\n");
    // The account and role list printed here is fixed text and is not read back from the database.
    std::printf(
        "  demo accounts: manager (管理员), zhangwei (销售员), lina (仓库管理员), zhaolei "
        "(locked);\n");
    std::printf("  password of each: %s\n", kDemoPassword);
    return 0;
}

}  // namespace atrium::admin
