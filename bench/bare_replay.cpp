// The floor of a start as an outsider measures it: the statements one start of the shell sent,
// taken from the SQLite3 ODBC driver's trace of that start, sent again through the bare ODBC API
// (no code of the shell's), on one connection with the same connection string and driver, as
// the shell sends them: a read-only static cursor, every row fetched with SQLFetch and every
// column read as text with SQLGetData.
//
//   atrium_bare_replay --connect "DRIVER={SQLite3};Database=...;" --trace FILE [--runs N]
//                      [--forward-only]
//
// The first replay warms the page cache and is not counted; then one line "run <ms>" per replay
// and "floor <median ms> statements <count>" at the end.
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver_trace.h"

namespace {

struct Options {
    std::string connect, trace;
    int runs = 5;
    bool forwardOnly = false;
};

[[noreturn]] void usage() {
    std::fputs(
        "usage: atrium_bare_replay --connect TEXT --trace FILE [--runs N] [--forward-only]\n",
        stderr);
    std::exit(2);
}

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--forward-only") {
            o.forwardOnly = true;
            continue;
        }
        if (i + 1 >= argc) usage();
        const std::string value = argv[++i];
        if (name == "--connect")
            o.connect = value;
        else if (name == "--trace")
            o.trace = value;
        else if (name == "--runs")
            o.runs = std::max(1, std::atoi(value.c_str()));
        else
            usage();
    }
    if (o.connect.empty() || o.trace.empty()) usage();
    return o;
}

class Connection {
  public:
    explicit Connection(std::string text) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_))) return;
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_))) return;
        SQLCHAR out[1024];
        SQLSMALLINT outLength = 0;
        open_ =
            SQL_SUCCEEDED(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                           static_cast<SQLSMALLINT>(text.size()), out, sizeof out,
                                           &outLength, SQL_DRIVER_NOPROMPT));
    }
    ~Connection() {
        if (open_) SQLDisconnect(dbc_);
        if (dbc_ != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        if (env_ != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool open() const { return open_; }

    // Sends every statement in order and reads every field of every row; the seconds it took
    // and the number of statements the driver refused.
    double replay(const std::vector<std::string>& statements, bool forwardOnly, int& refused) {
        refused = 0;
        std::vector<char> field(64 * 1024);
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& sql : statements) {
            SQLHSTMT stmt = SQL_NULL_HSTMT;
            if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt))) {
                ++refused;
                continue;
            }
            SQLSetStmtAttr(stmt, SQL_ATTR_CONCURRENCY,
                           reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0);
            SQLSetStmtAttr(stmt, SQL_ATTR_CURSOR_TYPE,
                           reinterpret_cast<SQLPOINTER>(forwardOnly ? SQL_CURSOR_FORWARD_ONLY
                                                                    : SQL_CURSOR_STATIC),
                           0);
            std::string text = sql;
            if (SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()),
                                            static_cast<SQLINTEGER>(text.size())))) {
                SQLSMALLINT columns = 0;
                SQLNumResultCols(stmt, &columns);
                SQLLEN length = 0;
                while (columns > 0 && SQL_SUCCEEDED(SQLFetch(stmt)))
                    for (SQLUSMALLINT c = 1; c <= columns; ++c)
                        while (SQLGetData(stmt, c, SQL_C_CHAR, field.data(),
                                          static_cast<SQLLEN>(field.size()),
                                          &length) == SQL_SUCCESS_WITH_INFO) {
                        }
            } else {
                ++refused;
            }
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

  private:
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    bool open_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    const Options o = parseOptions(argc, argv);
    const std::vector<std::string> statements = bench::statementsOfLastConnection(o.trace);
    if (statements.empty()) {
        std::fprintf(stderr, "atrium_bare_replay: no statements in %s\n", o.trace.c_str());
        return 1;
    }
    Connection db(o.connect);
    if (!db.open()) {
        std::fprintf(stderr, "atrium_bare_replay: cannot connect\n");
        return 1;
    }
    int refused = 0;
    db.replay(statements, o.forwardOnly, refused);
    std::vector<double> times;
    for (int i = 0; i < o.runs; ++i) {
        times.push_back(db.replay(statements, o.forwardOnly, refused) * 1000);
        std::printf("run %.2f\n", times.back());
    }
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    std::printf("floor %.2f statements %zu refused %d\n", median, statements.size(), refused);
    return 0;
}
