#pragma once
// The SQLite3 ODBC driver's own statement trace: with `Tracefile=<file>` in the connection
// string the driver writes "-- sqlite3_prepare_v2: <statement>" to the file for every statement
// it prepares, whole and as the bytes it received (GBK). Unlike the driver manager's trace it
// does not cut long statements, and it works for every connection of a process, each with its
// own file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace atrium::test {

// The connection string of the SQLite database `database` (with the now() extension) that
// traces into `traceFile`.
std::string tracedConnectionString(const std::filesystem::path& database,
                                   const std::filesystem::path& traceFile);

// Where the trace ends now (0 while there is no file): the offset from which later statements
// are read.
std::uintmax_t traceEnd(const std::filesystem::path& traceFile);

// The statements prepared after byte `from` of the trace, in order, converted to UTF-8. Each is
// the first line of its text.
std::vector<std::string> tracedStatements(const std::filesystem::path& traceFile,
                                          std::uintmax_t from = 0);

}  // namespace atrium::test
