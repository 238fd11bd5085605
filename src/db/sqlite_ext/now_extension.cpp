// now(): the workstation's local date and time as "YYYY-MM-DD HH:MM:SS", the text the server
// clock of the shell reads back. SQLite has no such function of its own. The collation
// DATEORDER (date_collation.h) compares date columns as dates.
#include <sqlite3ext.h>
// The host's API, private to this module (SQLITE_EXTENSION_INIT1 would export it): one process
// may load the extension from two installations.
static const sqlite3_api_routines* sqlite3_api = nullptr;

#include "date_collation.h"

#include <cstdio>
#include <ctime>

namespace {

void nowFunction(sqlite3_context* context, int, sqlite3_value**) {
    std::time_t seconds = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        sqlite3_result_null(context);
        return;
    }
    char text[64];
    int length =
        std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                      local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    sqlite3_result_text(context, text, length, SQLITE_TRANSIENT);
}

int registerFunctions(sqlite3* db, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    // Not deterministic: every call reads the clock again.
    const int rc = sqlite3_create_function(db, "now", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr,
                                           nowFunction, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    return sqlite3_create_collation(db, atrium::sqlite_ext::kDateCollationName, SQLITE_UTF8,
                                    nullptr, atrium::sqlite_ext::compareDateTexts);
}

}  // namespace

extern "C" {

// The name SQLite derives from the file name libatrium_now.so when no entry is given, which is
// how the ODBC driver's LoadExt= loads it.
__attribute__((visibility("default"))) int sqlite3_atriumnow_init(sqlite3* db, char**,
                                                                  const sqlite3_api_routines* api) {
    return registerFunctions(db, api);
}

// The generic name, tried first, so the extension still loads under another file name.
__attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char**,
                                                                  const sqlite3_api_routines* api) {
    return registerFunctions(db, api);
}

}  // extern "C"
