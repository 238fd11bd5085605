#pragma once
// The embedded default database: a SQLite file through the SQLite3 ODBC driver, with our
// extension loaded so it answers "select now()".
#include <filesystem>
#include <string>

namespace atrium {

// File name of the extension that defines now(); it lives in the program directory.
inline constexpr const char kNowExtensionFileName[] = "libatrium_now.so";

// "DRIVER={SQLite3};Database=<dbFile>;LoadExt=<extension>;StepAPI=1;". The driver takes the
// paths as they are: they must not contain ";" (the driver reads no quoting) and are passed as
// file names. StepAPI=1 lets a forward-only query hand out its rows as they are read (one such
// query at a time per connection; the driver reads any other query whole before it returns).
std::string sqliteConnectionString(const std::filesystem::path& dbFile,
                                   const std::filesystem::path& extension);

}  // namespace atrium
