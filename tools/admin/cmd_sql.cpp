// atrium-admin sql DIR STATEMENT: runs one statement on an installation's company database,
// connected from its lib/Connect.dat as the shell connects.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "args.h"
#include "commands.h"
#include "db/db_connection.h"
#include "open_installation.h"

namespace atrium::admin {
namespace {

namespace fs = std::filesystem;

// Statements that give rows: printed row by row. Everything else is run and answered "ok".
bool returnsRows(const std::string& statement) {
    // Skips leading whitespace and takes the run of letters that follows, lowercased. For example,
    // "  Select*from t" yields "select". A statement that is empty, all spaces or starts with a
    // non-letter yields an empty word and is run through execute.
    auto start = std::find_if(statement.begin(), statement.end(),
                              [](unsigned char c) { return !std::isspace(c); });
    auto end =
        std::find_if(start, statement.end(), [](unsigned char c) { return !std::isalpha(c); });
    std::string word(start, end);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word == "select" || word == "with" || word == "pragma" || word == "values";
}

int printRows(DbConnection& db, const std::string& statement) {
    // Query failure is judged by lastError being non-empty rather than from the result set itself.
    ResultSet rows = db.query(statement);
    if (!db.lastError().empty()) {
        std::fprintf(stderr, "atrium-admin sql: %s\n", db.lastError().c_str());
        return 1;
    }
    for (; !rows.isPastLast(); rows.next()) {
        std::string line;
        // Fields are numbered from 1. Each row prints as its columns joined by tabs, so a row of
        // "a" and "b" prints "a\tb".
        for (int i = 1; i <= rows.columnCount(); ++i) {
            if (i > 1) line += '\t';
            line += rows.readField(i);
        }
        std::printf("%s\n", line.c_str());
    }
    rows.close();
    return 0;
}

}  // namespace

int cmdSql(const std::vector<std::string>& argv) {
    Args args = parseArgs(argv);
    args.allowOnly({});
    if (args.words.size() != 2) throw UsageError("sql takes DIR and one STATEMENT");
    // DIR is made absolute and normalised, and the statement passes requireStorable before any
    // connection is opened.
    const fs::path dir = fs::absolute(args.words[0]).lexically_normal();
    const std::string& statement = args.words[1];
    requireStorable(statement, "STATEMENT");

    std::string error;
    DbConnection db;
    // On failure the reason comes back through error; every failure path prints it with the
    // "atrium-admin sql:" prefix and exits 1.
    if (!openLeavingSettings(db, dir, error, kBuildingStatementSeconds)) {
        std::fprintf(stderr, "atrium-admin sql: %s\n", error.c_str());
        return 1;
    }
    // Row-giving statements go through query and print their rows; all others go through execute
    // and answer "ok".
    if (returnsRows(statement)) return printRows(db, statement);
    if (!db.execute(statement)) {
        std::fprintf(stderr, "atrium-admin sql: %s\n", db.lastError().c_str());
        return 1;
    }
    std::printf("ok\n");
    return 0;
}

}  // namespace atrium::admin
