// The start-up benchmark: builds installations of the sizes S, M, L and XL with
// `atrium-admin bench-install`, starts the real shell on each several times and sets what it
// takes against the replay floor of its own statements, measured in the same run, pair by pair.
// Prints a table of medians at the end and writes it as CSV; then the login's password hash on
// its own, and the memory over reminder refreshes.
//
//   atrium_startup_bench [--stage DIR] [--work DIR] [--sizes S,M,L,XL,L-5,L-200] [--runs N]
//                        [--refreshes N] [--settle SECONDS] [--csv FILE]
//
// A size "L-200" is L with 200 main modules (the business tree's cost per main module).
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
#include "refresh_memory.h"
#include "replay.h"
#include "shell_run.h"
#include "text/gbk.h"

namespace {

namespace fs = std::filesystem;

// The defaults hold when an option is not given; csv stays empty until parseOptions fills it.
struct Options {
    fs::path stage;
    fs::path work = fs::temp_directory_path() / "atrium-bench";
    std::vector<std::string> sizes{"S", "M", "L", "XL", "L-5", "L-200"};
    int runs = 5;
    int refreshes = 1000;
    double settle = 1.0;
    fs::path csv;
};

// One line of the final table: times in milliseconds, memory in megabytes, each a median over the
// runs that succeeded.
struct Row {
    std::string size;
    size_t statements = 0;
    double connectToReady = 0, startToReady = 0, floor = 0, ratio = 0, login = 0, peak = 0,
           settled = 0;
    int runs = 0;
};

[[noreturn]] void usage() {
    std::fputs(
        "usage: atrium_startup_bench [--stage DIR] [--work DIR] [--sizes S,M,L,XL,L-5,L-200] "
        "[--runs N] [--refreshes N] [--settle SECONDS] [--csv FILE]\n",
        stderr);
    std::exit(2);
}

Options parseOptions(int argc, char** argv) {
    Options o;
    bench::readOptions(
        argc, argv, o.stage, o.work, o.runs,
        [&](const std::string& name, const std::string& value) {
            // Returning false tells readOptions the name is not one of the four options handled
            // here.
            if (name == "--sizes")
                o.sizes = bench::split(value, ',');
            else if (name == "--refreshes")
                o.refreshes = std::max(0, std::atoi(value.c_str()));
            else if (name == "--settle")
                o.settle = std::atof(value.c_str());
            else if (name == "--csv")
                o.csv = value;
            else
                return false;
            return true;
        },
        usage);
    // Without --csv the table is written next to the installations, as WORK/startup.csv.
    if (o.csv.empty()) o.csv = o.work / "startup.csv";
    return o;
}

// Installs one size, captures the SQL statements of one real start, then alternates shell starts
// with replays of those statements, so each start has its own floor measured right after it.
// Nothing when the install, the capture, the replay connection or every start fails.
std::optional<Row> benchSize(const Options& o, const std::string& size) {
    const fs::path dir = o.work / size;
    std::fprintf(stderr, "%s: installing\n", size.c_str());
    if (!bench::installSize(o.stage, dir, size)) return std::nullopt;

    std::fprintf(stderr, "%s: capturing the statements of a start\n", size.c_str());
    const auto captured = bench::statementsOfOneStart(o.stage, dir);
    if (!captured) return std::nullopt;
    const std::vector<std::string>& statements = *captured;

    bench::Replayer replayer(bench::embeddedConnectionString(dir));
    if (!replayer.connected()) return std::nullopt;
    // The result of this first replay is discarded; it only brings the database file into the page
    // cache as the capture start did for the shell.
    replayer.run(statements);  // warms the page cache as the capture start did for the shell

    Row row;
    row.size = size;
    row.statements = statements.size();
    std::vector<double> c2r, s2r, floors, ratios, logins, peaks, settled;
    for (int i = 0; i < o.runs; ++i) {
        std::fprintf(stderr, "%s: run %d of %d\n", size.c_str(), i + 1, o.runs);
        auto start = bench::startShell(dir, o.settle);
        // The replay runs even when the start failed, keeping the cache state the same for the
        // next start; its floor is then dropped with the failed run.
        const double floor = replayer.run(statements);
        if (!start) continue;
        c2r.push_back(start->connectToReady);
        s2r.push_back(start->startToReady);
        logins.push_back(start->login);
        floors.push_back(floor);
        // The ratio is taken per pair before the median: a connect>ready of 0.45 s against a floor
        // of 0.15 s gives 3.0.
        ratios.push_back(start->connectToReady / floor);
        peaks.push_back(start->peakMb);
        settled.push_back(start->settledMb);
    }
    // runs counts only starts that got ready, so it may be below o.runs.
    if (c2r.empty()) return std::nullopt;
    row.runs = static_cast<int>(c2r.size());
    // Times are kept in seconds per run and turned into milliseconds only after the median; peak
    // and settled are already in megabytes.
    row.connectToReady = bench::median(c2r) * 1000;
    row.startToReady = bench::median(s2r) * 1000;
    row.floor = bench::median(floors) * 1000;
    row.ratio = bench::median(ratios);
    row.login = bench::median(logins) * 1000;
    row.peak = bench::median(peaks);
    row.settled = bench::median(settled);
    return row;
}

// The login's password check on its own: Argon2id verification of the stored hash.
double passwordHashMs(const fs::path& dir, int runs) {
    bench::Replayer db(bench::embeddedConnectionString(dir));
    // The query text is converted to GBK before it is sent to the database.
    const std::string hash = db.firstField(
        atrium::utf8ToGbk("select [密码散列] from system_password where [登陆名]='manager'"));
    // A result of 0 means nothing was measured: no stored hash, or libsodium failed to initialise.
    if (hash.empty() || sodium_init() < 0) return 0;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // The length 6 is the byte length of "atrium", the password the shell is started with.
        const bool ok = crypto_pwhash_str_verify(hash.c_str(), "atrium", 6) == 0;
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // A hash that does not match that password ends the measurement with 0 rather than timing
        // a failing check.
        if (!ok) return 0;
    }
    return bench::median(times) * 1000;
}

// Two header lines: column names, then their units, with "ms*" marking start>rdy as measured
// without the login call.
void printTable(const std::vector<Row>& rows, std::FILE* out) {
    std::fprintf(out, "\n%-7s %10s %12s %12s %10s %7s %9s %9s %11s %5s\n", "size", "statements",
                 "connect>rdy", "start>rdy", "floor", "ratio", "login", "peak", "settled", "runs");
    std::fprintf(out, "%-7s %10s %12s %12s %10s %7s %9s %9s %11s %5s\n", "", "", "ms", "ms*", "ms",
                 "", "ms", "MB", "MB", "");
    for (const Row& r : rows)
        std::fprintf(out, "%-7s %10zu %12.1f %12.1f %10.1f %7.2f %9.1f %9.1f %11.1f %5d\n",
                     r.size.c_str(), r.statements, r.connectToReady, r.startToReady, r.floor,
                     r.ratio, r.login, r.peak, r.settled, r.runs);
    std::fprintf(out,
                 "medians; ratio = connect>ready / replay floor, taken pair by pair; "
                 "* without the login call\n");
}

// Fields are written unquoted; size names come from splitting --sizes on commas, so they cannot
// contain one.
void writeCsv(const std::vector<Row>& rows, const fs::path& file) {
    std::ofstream out(file);
    out << "size,statements,connect_to_ready_ms,start_to_ready_ms,replay_floor_ms,ratio,login_ms,"
           "peak_mb,settled_mb,runs\n";
    for (const Row& r : rows)
        out << r.size << ',' << r.statements << ',' << r.connectToReady << ',' << r.startToReady
            << ',' << r.floor << ',' << r.ratio << ',' << r.login << ',' << r.peak << ','
            << r.settled << ',' << r.runs << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    atrium::ProcessState state(atrium::programDirectory());
    const Options o = parseOptions(argc, argv);
    fs::create_directories(o.work);
    std::vector<Row> rows;
    for (const std::string& size : o.sizes) {
        if (auto row = benchSize(o, size))
            rows.push_back(*row);
        else
            std::fprintf(stderr, "%s: the shell did not get ready (see %s)\n", size.c_str(),
                         (o.work / size / "bench-stderr.log").c_str());
    }
    printTable(rows, stdout);
    writeCsv(rows, o.csv);
    std::printf("CSV: %s\n", o.csv.c_str());

    // The password check reads its hash from the installation of the first size listed.
    if (!o.sizes.empty()) {
        const fs::path first = o.work / o.sizes.front();
        std::printf("\nlogin password check (Argon2id verify, not part of start>ready): %.1f ms\n",
                    passwordHashMs(first, o.runs));
    }
    if (o.refreshes > 0 && !rows.empty()) {
        // The size with the most captured statements is taken as the largest installation.
        const std::string largest =
            std::max_element(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
                return a.statements < b.statements;
            })->size;
        std::printf("\nreminder list refreshes on %s (resident memory of this process):\n",
                    largest.c_str());
        for (const bench::MemorySample& s : bench::refreshReminders(o.work / largest, o.refreshes))
            std::printf("  after %5d refreshes: %7.1f MB\n", s.refreshes, s.rssMb);
    }
    // Exit status 1 when any requested size produced no row.
    return rows.size() == o.sizes.size() ? 0 : 1;
}
