// atrium-admin bench-install DIR --size S|M|L|XL [--main-modules N] [--modules N]
// [--reports N]: a demo installation grown to one of the benchmark sizes (demo/bench_data.h),
// with other numbers of main modules, modules or reports when given. The newcomer wizard is
// switched off, so a start of the shell on it runs unattended.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "args.h"
#include "commands.h"
#include "config/preferences.h"
#include "db/datetime.h"
#include "db/db_connection.h"
#include "demo/bench_data.h"
#include "demo/company_indexes.h"
#include "open_installation.h"

namespace atrium::admin {
namespace {

namespace fs = std::filesystem;

// A count option: nothing when absent, else a whole number of at least `least`.
std::optional<int> countOption(const Args& args, const std::string& name, int least) {
    const auto text = args.option(name);
    if (!text) return std::nullopt;
    int value = 0;
    try {
        std::size_t used = 0;
        value = std::stoi(*text, &used);
        if (used != text->size()) throw std::invalid_argument(name);
    } catch (const std::exception&) {
        throw UsageError("--" + name + " takes a number");
    }
    if (value < least)
        throw UsageError("--" + name + " takes a number of at least " + std::to_string(least));
    return value;
}

void run(DbConnection& db, const std::string& statement) {
    if (!db.execute(statement))
        throw std::runtime_error(db.lastError() + "\n  statement: " + statement.substr(0, 160));
}

}  // namespace

int cmdBenchInstall(const std::vector<std::string>& argv) {
    Args args = parseArgs(argv);
    args.allowOnly({"size", "main-modules", "modules", "reports"});
    if (args.words.size() != 1) throw UsageError("bench-install takes one DIR");
    std::optional<demo::BenchSize> size = demo::benchSize(args.option("size").value_or(""));
    if (!size) throw UsageError("--size must be S, M, L or XL");
    if (auto mains = countOption(args, "main-modules", 1)) size->mainModules = *mains;
    if (auto modules = countOption(args, "modules", 0)) size->modules = *modules;
    if (auto reports = countOption(args, "reports", 0)) size->reports = *reports;
    const fs::path dir = fs::absolute(args.words[0]).lexically_normal();
    if (const int demo = cmdDemo({"--force", dir.string()}); demo != 0) return demo;

    DbConnection db;
    if (!openInstallationDatabase(db, dir, "bench-install", kBuildingStatementSeconds)) return 1;
    const std::string today =
        dateAfterDays(parseDateTime(db.query("select now()").readField(1)), 0);
    // One transaction: the driver would otherwise commit (and sync) every statement alone.
    run(db, "begin");
    for (const std::string& statement : demo::benchDataStatements(*size, today)) run(db, statement);
    run(db, "commit");
    // The forms added have tables of their own, whose date columns the indexes now cover too.
    std::vector<demo::CompanyIndex> added;
    std::string error;
    if (!demo::addMissingIndexes(db, added, error)) throw std::runtime_error(error);
    db.close();
    if (!writePreference(dir, kNoWizardKey, "Y"))
        throw std::runtime_error("cannot write " + (dir / "sysset.ini").string());
    std::printf(
        "benchmark installation %s in %s: %d modules under %d main modules, %d objects, "
        "%d forms of %d documents, %d reports, %d reminders, %d accounts\n",
        size->name.c_str(), dir.c_str(), size->modules, size->mainModules, size->objects,
        size->forms, size->documentsPerForm, size->reports, size->reminders, size->accounts);
    return 0;
}

}  // namespace atrium::admin
