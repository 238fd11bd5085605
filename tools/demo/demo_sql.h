#pragma once
// The scripts of the demo database, in the order they run. Each is UTF-8 SQL with the date
// markers of demo_script.h; the driver receives it as GBK, as it receives every statement of
// the shell.
#include <vector>

namespace atrium::demo {

struct DemoScript {
    const char* name;  // what the script holds, for error messages
    const char* sql;
};

extern const char kDemoSchemaSql[];     // every table, empty
extern const char kDemoSettingsSql[];   // settings, accounts, hidden fields
extern const char kDemoModulesSql[];    // modules and their grants
extern const char kDemoObjectsSql[];    // business objects, their tables and grants
extern const char kDemoFormsSql[];      // document forms, documents and grants
extern const char kDemoReportsSql[];    // reports, closing reports and grants
extern const char kDemoPluginsSql[];    // which plug-in serves each module
extern const char kDemoWorkbenchSql[];  // workbenches, flow buttons, arrows
extern const char kDemoRemindersSql[];  // reminders and their recipients
extern const char kCompanySystemSql[];  // the system rows of a new company database

inline std::vector<DemoScript> demoScripts() {
    return {{"schema", kDemoSchemaSql},      {"settings", kDemoSettingsSql},
            {"modules", kDemoModulesSql},    {"objects", kDemoObjectsSql},
            {"forms", kDemoFormsSql},        {"reports", kDemoReportsSql},
            {"plugins", kDemoPluginsSql},    {"workbench", kDemoWorkbenchSql},
            {"reminders", kDemoRemindersSql}};
}

// A new company database: the schema and the system rows the shell needs to start, no demo rows.
inline std::vector<DemoScript> companyScripts() {
    return {{"schema", kDemoSchemaSql}, {"system rows", kCompanySystemSql}};
}

}  // namespace atrium::demo
