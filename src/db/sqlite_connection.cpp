#include "db/sqlite_connection.h"

namespace atrium {

std::string sqliteConnectionString(const std::filesystem::path& dbFile,
                                   const std::filesystem::path& extension) {
    return "DRIVER={SQLite3};Database=" + dbFile.string() + ";LoadExt=" + extension.string() +
           ";StepAPI=1;";
}

}  // namespace atrium
