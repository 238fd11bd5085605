/*
 * Writes the parts of a new installation that the demo and init commands share, and checks their
 * command lines before anything is written. serverKindOption validates --kind together with the
 * server, TLS and CA options. serverSettings turns those options into ConnectionSettings.
 * writeServerConnection, writePersonConnection or writePersonSettings then write these settings
 * into lib/Connect.dat, while writeEmbeddedConnection points that file at data/company.db instead.
 * Every write goes through checkWritten, which turns a failed write into std::runtime_error and
 * adds the refused link reported by takeRefusedLink. openAsOwner and openNewDatabase open the
 * database for building, with statements allowed kBuildingStatementSeconds.
 */
#include "installation_setup.h"

#include <cstdio>
#include <stdexcept>

#include "company/connection_options.h"
#include "company/connection_settings.h"
#include "company/error_log.h"
#include "company/open_connection.h"
#include "config/installation_files.h"
#include "config/preferences.h"
#include "config/process_state.h"
#include "db/db_connection.h"
#include "db/sqlite_connection.h"
#include "demo/demo_pictures.h"
#include "open_installation.h"
#include "platform/atomic_file.h"
#include "platform/trusted_links.h"
#include "tls_options.h"

namespace atrium::admin {

namespace fs = std::filesystem;

namespace {

// The title stored as the first value of lib/systeminfo.dat.
const char kSystemTitle[] = "Atrium 企业管理平台";

// Each of the three systeminfo.ini keys gets its own default value, and the no-backup question key
// in sysset.ini gets "N". The path given to checkWritten serves only to name the file in the error
// message.
void writePreferences(const fs::path& dir) {
    for (const IniKey& key : {kStartPageKey, kReminderCountKey, kNavigationTabKey})
        checkWritten(writePreference(dir, key, key.defaultValue), dir / "systeminfo.ini");
    checkWritten(writePreference(dir, kNoBackupQuestionKey, "N"), dir / "sysset.ini");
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
    // create_directories throws std::filesystem::error on failure, so a help folder that cannot be
    // made fails before checkWritten is reached.
    fs::create_directories(dir / "help");
    checkWritten(writeFileAtomically(dir / "help/helpme.htm", page), dir / "help/helpme.htm");
}

}  // namespace

// Builds the suffix of a failure message. With no refused link it is "", so the message ends at
// the path. Otherwise it names the link and why it was refused.
std::string refusedLinkReason() {
    const std::optional<fs::path> link = takeRefusedLink();
    if (!link) return "";
    return ": " + link->string() + " is a symbolic link in a folder others may write; refused";
}

void checkWritten(bool ok, const fs::path& what) {
    if (!ok) throw std::runtime_error("cannot write " + what.string() + refusedLinkReason());
}

// The checks run in this order: --kind must be 7 or 0; without --kind no server option may appear;
// every server option must be storable; --tls or --ca need --kind. For example, `--server db`
// alone fails with "--server needs --kind 7 or 0".
std::optional<std::string> serverKindOption(const Args& args, const char* command) {
    const std::optional<std::string> kindText = args.option("kind");
    if (kindText && *kindText != "7" && *kindText != "0")
        throw UsageError(std::string(command) + " --kind takes 7 (PostgreSQL) or 0 (MySQL)");
    if (!kindText)
        for (const char* name : {"server", "port", "database", "user", "password"})
            if (args.option(name))
                throw UsageError(std::string(command) + " --" + name + " needs --kind 7 or 0");
    // They are stored in lib/Connect.dat.
    args.requireStorableOptions({"server", "port", "database", "user", "password"});
    if (!kindText && (args.option("tls") || args.option("ca")))
        throw UsageError(std::string(command) + " --tls and --ca need --kind 7 or 0");
    // withTlsOptions is called on empty options only for the checks it makes of --tls and --ca
    // against the kind; its result is discarded.
    if (kindText) withTlsOptions(args, databaseKind(*kindText), {});
    return kindText;
}

void requireStorableFolder(const fs::path& dir) {
    requireStorable(dir.string(), "DIR (lib/Connect.dat names the embedded database by its path)");
}

// Only lib/systeminfo.dat is looked for. With --force the function returns false without printing
// anything, even when that file exists.
bool refuseExistingInstallation(const fs::path& dir, const Args& args, const char* command) {
    if (!fs::exists(dir / "lib/systeminfo.dat") || args.option("force")) return false;
    std::fprintf(stderr,
                 "atrium-admin %s: %s already holds an installation (use --force to replace it)\n",
                 command, dir.c_str());
    return true;
}

// The embedded database: a SQLite file under data/, opened through the SQLite ODBC driver with
// the extension that gives it now().
void writeEmbeddedConnection(const fs::path& dir) {
    ConnectionSettings s;
    // The embedded database is named by its path under dir, which is why requireStorableFolder
    // checks dir. Kind "4" with server localhost is what embeddedDatabaseFile recognises as
    // embedded.
    s.database =
        installedSqliteConnectionString(dir / "data/company.db", dir / kNowExtensionFileName);
    s.server = "localhost";
    s.kindText = "4";
    checkWritten(writeConnectionSettings(dir, s), connectionSettingsPath(dir));
}

// Requires --kind to have been given, as serverKindOption ensures. Defaults: server localhost,
// port 5432 for kind 7 and 3306 otherwise, database atrium, empty user and password.
ConnectionSettings serverSettings(const Args& args) {
    ConnectionSettings s;
    s.kindText = *args.option("kind");
    s.server = args.option("server").value_or("localhost");
    s.port = args.option("port").value_or(s.kindText == "7" ? "5432" : "3306");
    s.database = args.option("database").value_or("atrium");
    s.user = args.option("user").value_or("");
    s.password = args.option("password").value_or("");
    // The options start from whatever s.options holds after construction; withTlsOptions adds what
    // --tls and --ca ask for the kind.
    s.options = formatConnectionOptions(
        withTlsOptions(args, databaseKind(s.kindText), parseConnectionOptions(s.options)));
    return s;
}

void writeServerConnection(const fs::path& dir, const Args& args) {
    checkWritten(writeConnectionSettings(dir, serverSettings(args)), connectionSettingsPath(dir));
}

// The settings are taken by value, so the caller's copy keeps its account. The options are parsed
// and re-formatted so that only signIn changes and the wire options stay.
void writePersonSettings(const fs::path& dir, ConnectionSettings s) {
    s.user.clear();
    s.password.clear();
    s.lastConnectionString.clear();
    ConnectionOptions options = parseConnectionOptions(s.options);
    options.signIn = SignInMode::Person;
    s.options = formatConnectionOptions(options);
    checkWritten(writeConnectionSettings(dir, s), connectionSettingsPath(dir));
}

void writePersonConnection(const fs::path& dir, const Args& args) {
    writePersonSettings(dir, serverSettings(args));
}

DbConnection openAsOwner(const fs::path& dir, const ConnectionSettings& settings) {
    // The owner signs in with its own account; the other options (the wire's) stay.
    ConnectionSettings owner = settings;
    // SharedAccount makes connectionStringsFor use owner.user and owner.password; no person's
    // SignIn is passed. A nullopt from it and a failure of every string both raise the same
    // runtime_error.
    ConnectionOptions options = parseConnectionOptions(settings.options);
    options.signIn = SignInMode::SharedAccount;
    owner.options = formatConnectionOptions(options);
    DbConnection db;
    db.setStatementTimeLimit(kBuildingStatementSeconds);
    const std::optional<std::vector<std::string>> forms = connectionStringsFor(owner, dir);
    if (!forms || !db.openFirstOf(*forms))
        throw std::runtime_error("cannot open the company database as " + owner.user + ": " +
                                 db.lastError());
    return db;
}

DbConnection openNewDatabase(const fs::path& dir) {
    // installationDir is set before opening, as openInstallationDatabase also does.
    processState().installationDir = dir;
    DbConnection db;
    db.setStatementTimeLimit(kBuildingStatementSeconds);
    if (!openConnection(db, dir))
        throw std::runtime_error("cannot open the company database: " + db.lastError());
    return db;
}

void writeInstallationFiles(const fs::path& dir, const std::string& caption,
                            const std::string& company, const std::string& loginAccount) {
    using V = SealedValue;
    // The values are positional in each spec's order. For systeminfo.dat: title, caption, demo
    // logo, five empty texts, demo home picture, two empty texts and empty bytes. A failed file
    // throws before the next one is written.
    checkWritten(
        writeInstallationFile(
            dir, systemInfoSpec(),
            {V::text(kSystemTitle), V::text(caption), V::bytes(demo::demoLogoPng()), V::text(""),
             V::text(""), V::text(""), V::text(""), V::text(""),
             V::bytes(demo::demoHomePicturePng()), V::text(""), V::text(""), V::bytes("")}),
        dir / "lib/systeminfo.dat");
    checkWritten(writeInstallationFile(dir, userInfoSpec(),
                                       {V::text(company), V::text(""), V::text(loginAccount),
                                        V::text(""), V::text("")}),
                 dir / "lib/userinfo.dat");
    checkWritten(
        writeInstallationFile(dir, panelImagesSpec(),
                              {V::bytes(""), V::bytes(""), V::bytes(demo::demoBusinessPanelPng())}),
        dir / "lib/images.dat");
}

void writePreferencesHelpAndLog(const fs::path& dir) {
    writeHelp(dir);
    // An existing error log is left untouched, so a rerun with --force keeps its entries;
    // preferences are written last.
    if (!fs::exists(errorLogPath(dir))) checkWritten(createErrorLog(dir), errorLogPath(dir));
    writePreferences(dir);
}

}  // namespace atrium::admin
