// atrium-admin sql DIR STATEMENT: runs one statement on an installation's company database,
// connected from its lib/Connect.dat as the shell connects.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "args.h"
#include "commands.h"
#include "db/db_connection.h"
#include "records/connection_settings.h"
#include "records/open_connection.h"

namespace atrium::admin {
namespace {

namespace fs = std::filesystem;

// Opens the database of an installation's settings with the connection strings of its kind,
// tried in the shell's order. Unlike the shell (and `atrium-admin check`), it leaves the
// settings file as it is.
bool openForAdmin(DbConnection& db, const ConnectionSettings& settings, const fs::path& dir,
                  std::string& error) {
    std::optional<std::vector<std::string>> forms = connectionStringsFor(settings, dir);
    if (!forms) {
        error = "the database file " + settings.database + " does not exist";
        return false;
    }
    for (const std::string& form : *forms)
        if (db.open(form)) return true;
    error = "cannot connect: " + db.lastError();
    return false;
}

// Statements that give rows: printed row by row. Everything else is run and answered "ok".
bool returnsRows(const std::string& statement) {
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
    RecordSet rows = db.query(statement);
    if (!db.lastError().empty()) {
        std::fprintf(stderr, "atrium-admin sql: %s\n", db.lastError().c_str());
        return 1;
    }
    for (; !rows.isPastLast(); rows.next()) {
        std::string line;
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
    const fs::path dir = fs::absolute(args.words[0]).lexically_normal();
    const std::string& statement = args.words[1];

    ConnectionFileRead file = readConnectionFile(dir);
    if (file.status != RecordStatus::Ok) {
        std::fprintf(stderr, "atrium-admin sql: %s cannot be %s\n",
                     connectionSettingsPath(dir).c_str(),
                     file.status == RecordStatus::OpenFailed ? "opened" : "read");
        return 1;
    }
    std::string error;
    DbConnection db;
    if (!openForAdmin(db, decipherConnectionSettings(dir, file.ciphered), dir, error)) {
        std::fprintf(stderr, "atrium-admin sql: %s\n", error.c_str());
        return 1;
    }
    if (returnsRows(statement)) return printRows(db, statement);
    if (!db.execute(statement)) {
        std::fprintf(stderr, "atrium-admin sql: %s\n", db.lastError().c_str());
        return 1;
    }
    std::printf("ok\n");
    return 0;
}

}  // namespace atrium::admin
