#include <cstdio>
#include <filesystem>

#include "args.h"
#include "commands.h"
#include "config/preferences.h"
#include "config/records.h"
#include "db/connection_settings.h"
#include "db/error_log.h"
#include "demo_database.h"
#include "demo_pictures.h"
#include "demo_programs.h"
#include "platform/program_dir.h"

namespace atrium::admin {
namespace {

namespace fs = std::filesystem;

const char kSystemTitle[] = "Atrium 企业管理平台";
const char kCompany[] = "华东精密机械有限公司";
const char kDemoAccount[] = "manager";

void check(bool ok, const fs::path& what) {
    if (!ok) throw std::runtime_error("cannot write " + what.string());
}

void writeRecords(const fs::path& dir) {
    using V = RecordValue;
    const std::string logo = demoLogoPng();
    check(writeRecord(dir, systemInfoSpec(),
                      {V::text(kSystemTitle), V::text(kCompany), V::bytes(logo), V::text(""),
                       V::text(""), V::text(""), V::text(""), V::text(""),
                       V::bytes(demoHomePicturePng()), V::text(""), V::text(""), V::bytes("")}),
          dir / "lib/systeminfo.dat");
    check(writeRecord(
              dir, userInfoSpec(),
              {V::text(kCompany), V::text(""), V::text(kDemoAccount), V::text(""), V::text("")}),
          dir / "lib/userinfo.dat");
    check(writeRecord(dir, panelImagesSpec(),
                      {V::bytes(""), V::bytes(""), V::bytes(demoBusinessPanelPng())}),
          dir / "lib/images.dat");
}

// The embedded database: a SQLite file under data/, opened through the SQLite ODBC driver with
// the extension that gives it now().
void writeConnection(const fs::path& dir) {
    ConnectionSettings s;
    s.database = "DRIVER={SQLite3};Database=" + (dir / "data/company.db").string() +
                 ";LoadExt=" + (dir / "libatrium_now.so").string() + ";";
    s.kindText = "4";
    check(writeConnectionSettings(dir, s), connectionSettingsPath(dir));
}

void writePreferences(const fs::path& dir) {
    for (const IniKey& key : {kStartPageKey, kReminderCountKey, kNavigationTabKey})
        check(writePreference(dir, key, key.defaultValue), dir / "systeminfo.ini");
    check(writePreference(dir, kNoBackupQuestionKey, "N"), dir / "sysset.ini");
}

}  // namespace

int cmdDemo(const std::vector<std::string>& argv) {
    Args args = parseArgs(argv, {"force"});
    args.allowOnly({"force"});
    if (args.words.size() != 1) throw UsageError("demo takes one DIR");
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
    writeRecords(dir);
    writeConnection(dir);
    installPrograms(dir);
    installDemoDatabase(dir);
    if (!fs::exists(errorLogPath(dir))) check(createErrorLog(dir), errorLogPath(dir));
    writePreferences(dir);
    std::printf("demo installation in %s\n", dir.c_str());
    std::printf("  lib/systeminfo.dat, lib/userinfo.dat, lib/images.dat  configuration records\n");
    std::printf(
        "  lib/Connect.dat                                       embedded SQLite database "
        "(data/company.db)\n");
    std::printf("  data/company.db                                       company database of %s\n",
                kCompany);
    std::printf("  lib/errorlog.dat                                      failure log\n");
    std::printf("  programs and libraries                                copied from %s\n",
                programDirectory().c_str());
    std::printf("  systeminfo.ini, sysset.ini                            preferences\n");
    std::printf("  demo account: %s\n", kDemoAccount);
    return 0;
}

}  // namespace atrium::admin
