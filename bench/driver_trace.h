#pragma once
// The statements of a start in the SQLite3 ODBC driver's trace file (Tracefile= of the
// connection string). Header only and without the shell's code, so the bare replay program
// can use it too.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

// The statements (GBK, as the driver received them) after the trace's last "sqlite3_open": the
// shell's own connection, which opens after the login's. The driver writes each prepared
// statement on one line.
inline std::vector<std::string> statementsOfLastConnection(const std::filesystem::path& traceFile) {
    std::ifstream in(traceFile, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string trace = buffer.str();
    const std::string open = "-- sqlite3_open: ", prepare = "-- sqlite3_prepare_v2: ";
    std::vector<std::string> statements;
    const size_t lastOpen = trace.rfind(open);
    if (lastOpen == std::string::npos) return statements;
    for (size_t at = trace.find(prepare, lastOpen); at != std::string::npos;
         at = trace.find(prepare, at)) {
        at += prepare.size();
        const size_t end = trace.find('\n', at);
        statements.push_back(trace.substr(at, end - at));
    }
    return statements;
}

}  // namespace bench
