/*
 * Builds a traced SQLite connection string, finds the trace file's current end, and extracts the
 * statements written after an offset. A test takes traceEnd before acting and passes it to
 * tracedStatements afterwards, so only statements prepared in between come back.
 */
#include "support/driver_trace.h"

#include "db/sqlite_connection.h"
#include "support/temp_dir.h"
#include "support/test_database.h"
#include "text/gbk.h"

namespace atrium::test {

std::string tracedConnectionString(const std::filesystem::path& database,
                                   const std::filesystem::path& traceFile) {
    return sqliteConnectionString(database, nowExtensionPath()) +
           "Tracefile=" + traceFile.string() + ";";
}

std::uintmax_t traceEnd(const std::filesystem::path& traceFile) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(traceFile, error);
    // A missing or unreadable file counts as an empty trace at offset 0.
    return error ? 0 : size;
}

std::vector<std::string> tracedStatements(const std::filesystem::path& traceFile,
                                          std::uintmax_t from) {
    std::vector<std::string> result;
    if (!std::filesystem::exists(traceFile)) return result;
    const std::string trace = readFile(traceFile);
    if (from >= trace.size()) return result;
    const std::string mark = "-- sqlite3_prepare_v2: ";
    // When no newline follows a statement, end is npos and substr takes the rest of the file; the
    // next search starts after the current mark.
    for (size_t at = trace.find(mark, from); at != std::string::npos; at = trace.find(mark, at)) {
        at += mark.size();
        const size_t end = trace.find('\n', at);
        result.push_back(gbkToUtf8(trace.substr(at, end - at)));
    }
    return result;
}

}  // namespace atrium::test
