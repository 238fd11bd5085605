#include "db/sqlite_connection.h"

namespace atrium {

std::string sqliteConnectionString(const std::filesystem::path& dbFile,
                                   const std::filesystem::path& extension) {
    // The paths are appended as they are, not through connectionStringValue.
    return "DRIVER={SQLite3};Database=" + dbFile.string() + ";LoadExt=" + extension.string() +
           ";StepAPI=1;";
}

std::string installedSqliteConnectionString(const std::filesystem::path& dbFile,
                                            const std::filesystem::path& extension) {
    return sqliteConnectionString(dbFile, extension) + "NoCreat=1;Timeout=5000;";
}

// A value without ";", "{" or "}" comes back unchanged. Otherwise it is braced with "}" doubled:
// "a;b" gives "{a;b}", and "x}y" gives "{x}}y}".
std::string connectionStringValue(std::string_view value) {
    if (value.find_first_of(";{}") == std::string_view::npos) return std::string(value);
    std::string braced = "{";
    for (char c : value) {
        if (c == '}') braced += '}';
        braced += c;
    }
    return braced + "}";
}

}  // namespace atrium
