#pragma once
// The embedded default database: a SQLite file through the SQLite3 ODBC driver, with our
// extension loaded so it answers "select now()".
#include <filesystem>
#include <string>
#include <string_view>

namespace atrium {

// File name of the extension that defines now(); it lives in the program directory.
inline constexpr const char kNowExtensionFileName[] = "libatrium_now.so";

// "DRIVER={SQLite3};Database=<dbFile>;LoadExt=<extension>;StepAPI=1;". The driver takes the
// paths as they are: they must not contain ";" (the driver reads no quoting) and are passed as
// file names. StepAPI=1 lets a forward-only query hand out its rows as they are read (one such
// query at a time per connection; the driver reads any other query whole before it returns).
std::string sqliteConnectionString(const std::filesystem::path& dbFile,
                                   const std::filesystem::path& extension);

// The string an installation stores for its database: as above, and the driver neither creates
// a missing database file (an empty database would read as "no such account") nor waits for
// another program's lock longer than five seconds.
std::string installedSqliteConnectionString(const std::filesystem::path& dbFile,
                                            const std::filesystem::path& extension);

// A value ready to stand after "KEY=" in a connection string: as it is, unless it holds ";",
// "{" or "}", which would end it or start another keyword; then in braces, with "}" doubled.
std::string connectionStringValue(std::string_view value);

}  // namespace atrium
