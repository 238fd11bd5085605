// Start-up to ready of the demo installation on the embedded SQLite database, on PostgreSQL
// (kind 7) and on MariaDB (kind 0), in one run: the real shell started several times on each,
// the median times and the number of statements one start sent (SQLite: the driver's trace;
// the servers: their statement logs; "+driver" counts the catalogue queries the PostgreSQL
// driver adds on its own to describe result columns).
//
//   atrium_server_startup_bench --servers FILE [--stage DIR] [--work DIR] [--runs N]
//
// FILE is the servers.env that scripts/test_servers.sh start writes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench_tools.h"
#include "config/process_state.h"
#include "platform/program_dir.h"
#include "shell_run.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    fs::path stage;
    fs::path work = fs::temp_directory_path() / "atrium-server-bench";
    fs::path servers;
    int runs = 5;
};

[[noreturn]] void usage() {
    std::fputs(
        "usage: atrium_server_startup_bench --servers FILE [--stage DIR] [--work DIR] "
        "[--runs N]\n",
        stderr);
    std::exit(2);
}

Options parseOptions(int argc, char** argv) {
    Options o;
    bench::readOptions(
        argc, argv, o.stage, o.work, o.runs,
        [&](const std::string& name, const std::string& value) {
            if (name == "--servers")
                o.servers = value;
            else
                return false;
            return true;
        },
        usage);
    if (o.servers.empty()) usage();
    return o;
}

std::map<std::string, std::string> readEnvFile(const fs::path& file) {
    std::map<std::string, std::string> values;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

std::string readFrom(const fs::path& file, std::uintmax_t offset) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t occurrences(const std::string& text, const std::string& word) {
    size_t count = 0;
    for (size_t pos = text.find(word); pos != std::string::npos; pos = text.find(word, pos + 1))
        ++count;
    return count;
}

struct Target {
    std::string name;
    std::vector<std::string> demoOptions;  // after `demo DIR`
    fs::path log;                          // the server's statement log; empty for SQLite
    std::vector<std::string> logWords;     // what starts one statement in that log
    std::vector<std::string> driverWords;  // what starts one of the driver's own queries
};

struct Statements {
    long shell = -1;  // the statements the shell sent
    long driver = 0;  // the catalogue queries its driver added
};

// The statements of one start: counted in the server's log, or in the SQLite driver's trace.
Statements countStatements(const Options& o, const Target& t, const fs::path& dir) {
    Statements counted;
    if (!t.log.empty()) {
        std::error_code ec;
        const std::uintmax_t before = fs::file_size(t.log, ec);
        if (!bench::startShell(dir, 0)) return counted;
        const std::string logged = readFrom(t.log, ec ? 0 : before);
        size_t all = 0, driver = 0;
        for (const std::string& word : t.logWords) all += occurrences(logged, word);
        for (const std::string& word : t.driverWords) driver += occurrences(logged, word);
        counted.shell = static_cast<long>(all - driver);
        counted.driver = static_cast<long>(driver);
        return counted;
    }
    const auto statements = bench::statementsOfOneStart(o.stage, dir);
    if (statements) counted.shell = static_cast<long>(statements->size());
    return counted;
}

}  // namespace

int main(int argc, char** argv) {
    atrium::ProcessState state(atrium::programDirectory());
    const Options o = parseOptions(argc, argv);
    auto env = readEnvFile(o.servers);
    auto server = [&](const std::string& p, const char* kind) {
        return std::vector<std::string>{"--force",          "--kind",        kind,
                                        "--server",         env[p + "HOST"], "--port",
                                        env[p + "PORT"],    "--database",    env[p + "DATABASE"],
                                        "--user",           env[p + "USER"], "--password",
                                        env[p + "PASSWORD"]};
    };
    const std::vector<Target> targets = {
        {"SQLite", {}, {}, {}, {}},
        {"PostgreSQL",
         server("PG_", "7"),
         env["PG_LOG"],
         {"LOG:  statement: ", "LOG:  execute "},
         {"LOG:  statement: select n.nspname"}},
        {"MariaDB", server("MY_", "0"), env["MY_LOG"], {" Query\t", " Execute\t"}, {}},
    };
    std::printf("%-12s %10s %8s %14s %14s %6s\n", "database", "statements", "+driver",
                "start-ready ms", "connect-ready", "runs");
    for (const Target& t : targets) {
        const fs::path dir = o.work / t.name;
        fs::remove_all(dir);
        std::vector<std::string> demo{"demo", dir.string()};
        demo.insert(demo.end(), t.demoOptions.begin(), t.demoOptions.end());
        std::fprintf(stderr, "%s: installing\n", t.name.c_str());
        if (!bench::runAdmin(o.stage, demo)) {
            std::fprintf(stderr, "%s: atrium-admin demo failed\n", t.name.c_str());
            continue;
        }
        const Statements statements = countStatements(o, t, dir);
        std::vector<double> s2r, c2r;
        for (int i = 0; i < o.runs; ++i) {
            auto start = bench::startShell(dir, 0);
            if (!start) continue;
            s2r.push_back(start->startToReady * 1000);
            c2r.push_back(start->connectToReady * 1000);
        }
        std::printf("%-12s %10ld %8ld %14.1f %14.1f %6zu\n", t.name.c_str(), statements.shell,
                    statements.driver, bench::median(s2r), bench::median(c2r), s2r.size());
        std::fflush(stdout);
    }
    return 0;
}
