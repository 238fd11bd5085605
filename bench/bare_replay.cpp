// The floor of a start as an outsider measures it: the statements one start of the shell sent,
// taken from the SQLite3 ODBC driver's trace of that start, sent again through the bare ODBC API
// (no code of the shell's), on one connection with the same connection string and driver, as
// the shell sends them: a read-only static cursor, every row fetched with SQLFetch and every
// column read as text with SQLGetData.
//
//   atrium_bare_replay --connect "DRIVER={SQLite3};Database=...;" --trace FILE [--runs N]
//                      [--forward-only] [--piece BYTES] [--slowest N]
//
// The first replay warms the page cache and is not counted; then one line "run <ms>" per replay
// and "floor <median ms> statements <count>" at the end; --slowest N lists the N statements
// that took longest (mean ms, position, text).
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
    int slowest = 0;
    // The shell reads a field in a first piece of 512 bytes and on in larger ones; the driver
    // fills the whole buffer it is given, so the size of the piece is part of the cost.
    size_t piece = 512;
    bool forwardOnly = false;
};

[[noreturn]] void usage() {
    std::fputs(
        "usage: atrium_bare_replay --connect TEXT --trace FILE [--runs N] [--forward-only] "
        "[--piece BYTES] [--slowest N]\n",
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
        else if (name == "--piece")
            o.piece = static_cast<size_t>(std::max(2, std::atoi(value.c_str())));
        else if (name == "--slowest")
            o.slowest = std::max(0, std::atoi(value.c_str()));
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
    // `each` gets the seconds of every statement, in order.
    double replay(const std::vector<std::string>& statements, bool forwardOnly, size_t piece,
                  int& refused, std::vector<double>& each) {
        refused = 0;
        each.clear();
        std::vector<char> field(piece);
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& sql : statements) {
            const auto begin = std::chrono::steady_clock::now();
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
            each.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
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
    std::vector<double> each, total(statements.size());
    db.replay(statements, o.forwardOnly, o.piece, refused, each);
    std::vector<double> times;
    for (int i = 0; i < o.runs; ++i) {
        times.push_back(db.replay(statements, o.forwardOnly, o.piece, refused, each) * 1000);
        std::printf("run %.2f\n", times.back());
        for (size_t k = 0; k < each.size(); ++k) total[k] += each[k];
    }
    // The statements that took longest, summed over the runs (GBK, as sent).
    std::vector<size_t> order(statements.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return total[a] > total[b]; });
    for (int k = 0; k < o.slowest && k < static_cast<int>(order.size()); ++k)
        std::printf("slow %.2f #%zu %s\n", total[order[k]] * 1000 / o.runs, order[k],
                    statements[order[k]].c_str());
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    std::printf("floor %.2f statements %zu refused %d\n", median, statements.size(), refused);
    return 0;
}
