#include <cstdio>
#include <filesystem>

#include "accounts.h"
#include "args.h"
#include "commands.h"
#include "config/preferences.h"
#include "config/records.h"
#include "db/db_connection.h"
#include "db/sql_text.h"
#include "db/sqlite_connection.h"
#include "demo/demo_database.h"
#include "demo/demo_pictures.h"
#include "demo/demo_workbench_pictures.h"
#include "demo_programs.h"
#include "platform/atomic_file.h"
#include "platform/program_dir.h"
#include "records/connection_settings.h"
#include "records/error_log.h"
#include "records/module_file.h"
#include "records/open_connection.h"
#include "records/record_ops.h"

namespace atrium::admin {
namespace {

namespace fs = std::filesystem;

const char kSystemTitle[] = "Atrium 企业管理平台";
const char kCompany[] = "华东精密机械有限公司";
const char kDemoAccount[] = "manager";
// Every demo account logs in with this password.
const char kDemoPassword[] = "atrium";
const char* const kDemoAccounts[] = {"manager", "zhangwei", "lina", "zhaolei"};

void check(bool ok, const fs::path& what) {
    if (!ok) throw std::runtime_error("cannot write " + what.string());
}

void writeRecords(const fs::path& dir) {
    using V = RecordValue;
    const std::string logo = demo::demoLogoPng();
    check(
        writeRecord(dir, systemInfoSpec(),
                    {V::text(kSystemTitle), V::text(kCompany), V::bytes(logo), V::text(""),
                     V::text(""), V::text(""), V::text(""), V::text(""),
                     V::bytes(demo::demoHomePicturePng()), V::text(""), V::text(""), V::bytes("")}),
        dir / "lib/systeminfo.dat");
    check(writeRecord(
              dir, userInfoSpec(),
              {V::text(kCompany), V::text(""), V::text(kDemoAccount), V::text(""), V::text("")}),
          dir / "lib/userinfo.dat");
    check(writeRecord(dir, panelImagesSpec(),
                      {V::bytes(""), V::bytes(""), V::bytes(demo::demoBusinessPanelPng())}),
          dir / "lib/images.dat");
}

// The embedded database: a SQLite file under data/, opened through the SQLite ODBC driver with
// the extension that gives it now().
void writeConnection(const fs::path& dir) {
    ConnectionSettings s;
    s.database =
        installedSqliteConnectionString(dir / "data/company.db", dir / kNowExtensionFileName);
    s.server = "localhost";
    s.kindText = "4";
    check(writeConnectionSettings(dir, s), connectionSettingsPath(dir));
}

// A database server of kind 7 (PostgreSQL) or 0 (MySQL) from --kind, --server, --port,
// --database, --user and --password; the shell opens it in the connection-string forms of its
// kind.
void writeServerConnection(const fs::path& dir, const Args& args) {
    ConnectionSettings s;
    s.kindText = *args.option("kind");
    s.server = args.option("server").value_or("localhost");
    s.port = args.option("port").value_or(s.kindText == "7" ? "5432" : "3306");
    s.database = args.option("database").value_or("atrium");
    s.user = args.option("user").value_or("");
    s.password = args.option("password").value_or("");
    check(writeConnectionSettings(dir, s), connectionSettingsPath(dir));
}

void writePreferences(const fs::path& dir) {
    for (const IniKey& key : {kStartPageKey, kReminderCountKey, kNavigationTabKey})
        check(writePreference(dir, key, key.defaultValue), dir / "systeminfo.ini");
    check(writePreference(dir, kNoBackupQuestionKey, "N"), dir / "sysset.ini");
}

// The demo database, opened as the shell opens it.
DbConnection openDemoDatabase(const fs::path& dir) {
    setInstallationDirectory(dir);
    DbConnection db;
    if (!openConnection(db, dir))
        throw std::runtime_error("cannot open the demo database: " + db.lastError());
    return db;
}

void setDemoPasswords(const fs::path& dir) {
    DbConnection db = openDemoDatabase(dir);
    DbConnectionRunner runner(db);
    const std::string hash = hashPassword(kDemoPassword);
    for (const char* account : kDemoAccounts)
        if (!storePasswordHash(runner, account, hash))
            throw std::runtime_error(std::string("cannot set the password of ") + account);
}

// The workbench pictures, in one transaction on the embedded database.
void paintDemoWorkbench(const fs::path& dir, bool embedded) {
    DbConnection db = openDemoDatabase(dir);
    bool ok = !embedded || db.execute("begin");
    for (const std::string& statement : demo::demoWorkbenchPictureStatements())
        ok = ok && db.execute(statement);
    if (!ok || (embedded && !db.execute("commit")))
        throw std::runtime_error("cannot store the workbench pictures: " + db.lastError());
}

// "我的模块" of each demo account: the first operations of the modules its role may use.
void writeModuleFiles(const fs::path& dir) {
    DbConnection db = openDemoDatabase(dir);
    fs::create_directories(dir / "Recent");
    for (const char* account : {"manager", "zhangwei", "lina"}) {
        const std::string role =
            readValueByKey(db, "system_password", "角色策略", "登陆名", account);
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
        RecordSet rs = db.query(sql);
        for (rs.first(); !rs.isPastLast() && modules.size() < 6; rs.next())
            modules.push_back({rs.readField(1), rs.readField(2)});
        rs.close();
        const fs::path file = moduleFilePath(dir, account);
        check(writeModuleFile(file, modules), file);
    }
}

void writeHelp(const fs::path& dir) {
    const std::string page =
        "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta "
        "charset=\"utf-8\"><title>系统帮助</title></head>\n"
        "<body><h1>Atrium 企业管理平台 系统帮助</h1>\n"
        "<p>"
        "左侧的“业务”“管理”“协作”三页列出您的角色可以使用的模块、对象、单据和报表；双击即可打开。</"
        "p>\n"
        "<p>首页的“我的模块”可通过“模块设置”选择，“我的报表”列出您可查看的报表。</p>\n"
        "<p>“我的工作台”显示业务流程图，点击流程按钮即可进入相应模块。</p>\n"
        "<p>退出系统时可以先备份数据库。</p></body></html>\n";
    fs::create_directories(dir / "help");
    check(writeFileAtomically(dir / "help/helpme.htm", page), dir / "help/helpme.htm");
}

// The demo's tables and data on the database server that lib/Connect.dat names.
void installServerDemoDatabase(const fs::path& dir, int kind, bool replace) {
    demo::SchemaServer server;
    demo::schemaServerOfKind(kind, server);
    DbConnection db = openDemoDatabase(dir);
    std::string error;
    if (!demo::fillServerDemoDatabase(db, server, replace, error)) throw std::runtime_error(error);
}

}  // namespace

int cmdDemo(const std::vector<std::string>& argv) {
    Args args = parseArgs(argv, {"force"});
    args.allowOnly({"force", "kind", "server", "port", "database", "user", "password"});
    if (args.words.size() != 1) throw UsageError("demo takes one DIR");
    const std::optional<std::string> kindText = args.option("kind");
    if (kindText && *kindText != "7" && *kindText != "0")
        throw UsageError("demo --kind takes 7 (PostgreSQL) or 0 (MySQL)");
    if (!kindText)
        for (const char* name : {"server", "port", "database", "user", "password"})
            if (args.option(name))
                throw UsageError(std::string("demo --") + name + " needs --kind 7 or 0");
    const fs::path dir = fs::absolute(args.words[0]).lexically_normal();
    if (fs::exists(dir / "lib/systeminfo.dat") && !args.option("force")) {
        std::fprintf(
            stderr,
            "atrium-admin demo: %s already holds an installation (use --force to replace it)\n",
            dir.c_str());
        return 1;
    }
    fs::create_directories(dir / "lib");
    fs::create_directories(dir / "data");
    installPrograms(dir);
    if (kindText) {
        writeServerConnection(dir, args);
        installServerDemoDatabase(dir, databaseKind(*kindText), args.option("force").has_value());
    } else {
        writeConnection(dir);
        demo::installDemoDatabase(dir);
    }
    setDemoPasswords(dir);
    paintDemoWorkbench(dir, !kindText);
    writeModuleFiles(dir);
    writeHelp(dir);
    if (!fs::exists(errorLogPath(dir))) check(createErrorLog(dir), errorLogPath(dir));
    writePreferences(dir);
    // Last, as they mark a finished installation: a demo refused by its database server leaves
    // a folder that the next try may use without --force.
    writeRecords(dir);
    std::printf("demo installation in %s\n", dir.c_str());
    std::printf("  lib/systeminfo.dat, lib/userinfo.dat, lib/images.dat  configuration records\n");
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
    std::printf(
        "  demo accounts: manager (管理员), zhangwei (销售员), lina (仓库管理员), zhaolei "
        "(locked);\n");
    std::printf("  password of each: %s\n", kDemoPassword);
    return 0;
}

}  // namespace atrium::admin
