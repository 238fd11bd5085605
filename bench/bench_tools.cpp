/*
 * Helpers the start-up benchmarks share: reading their command line, running atrium-admin through
 * the shell, installing a size, and capturing one start's statements. statementsOfOneStart drives
 * the others: it points the installation at a traced connection, starts the shell once, points it
 * back, and parses the trace.
 */
#include "bench_tools.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "db/sqlite_connection.h"
#include "replay.h"
#include "shell_run.h"

namespace bench {
namespace fs = std::filesystem;
namespace {

// Wraps the text in single quotes for /bin/sh, closing and reopening around each quote: it's
// becomes 'it'\''s'.
std::string quoteArg(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool setConnection(const fs::path& stage, const fs::path& dir, const std::string& cs) {
    return runAdmin(
        stage, {"connect", dir.string(), "--kind", "4", "--server", "localhost", "--database", cs});
}

}  // namespace

// Reads arguments in pairs, so a flag without a value, such as a trailing "--runs", calls usage.
void readOptions(int argc, char** argv, fs::path& stage, fs::path& work, int& runs,
                 const std::function<bool(const std::string&, const std::string&)>& take,
                 void (*usage)()) {
    // Defaults to the "stage" directory beside the directory of this executable.
    stage = fs::canonical("/proc/self/exe").parent_path().parent_path() / "stage";
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc) usage();
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--stage")
            stage = value;
        else if (name == "--work")
            work = value;
        else if (name == "--runs")
            runs = std::max(1, std::atoi(value.c_str()));
        else if (!take(name, value))
            usage();
    }
}

bool runAdmin(const fs::path& stage, const std::vector<std::string>& args) {
    std::string command = quoteArg((stage / "atrium-admin").string());
    for (const std::string& a : args) command += " " + quoteArg(a);
    command += " >/dev/null";
    // Passes only when the command exits with status 0.
    return std::system(command.c_str()) == 0;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

bool installSize(const fs::path& stage, const fs::path& dir, const std::string& size) {
    std::vector<std::string> install{"bench-install", dir.string(), "--size"};
    // "L-200" gives --size L --main-modules 200; without a dash, substr(0, npos) keeps the whole
    // text.
    const size_t dash = size.find('-');
    install.push_back(size.substr(0, dash));
    if (dash != std::string::npos) {
        install.push_back("--main-modules");
        install.push_back(size.substr(dash + 1));
    }
    return runAdmin(stage, install);
}

std::string embeddedConnectionString(const fs::path& dir) {
    return atrium::sqliteConnectionString(dir / "data/company.db",
                                          dir / atrium::kNowExtensionFileName);
}

std::optional<std::vector<std::string>> statementsOfOneStart(const fs::path& stage,
                                                             const fs::path& dir) {
    const fs::path trace = dir / "driver-trace.txt";
    // Removes the old trace so that only this start's connections are parsed.
    fs::remove(trace);
    const std::string cs = embeddedConnectionString(dir);
    if (!setConnection(stage, dir, cs + "Tracefile=" + trace.string() + ";")) return std::nullopt;
    const bool started = startShell(dir, 0).has_value();
    // Restores the plain connection string even when the shell failed to start, before reporting
    // the failure.
    if (!setConnection(stage, dir, cs) || !started) return std::nullopt;
    return statementsOfLastConnection(trace);
}

// Takes a copy so sorting leaves the caller's values alone; {3, 1, 2, 4} gives (2 + 3) / 2 = 2.5,
// and no values give 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace bench
