// Reading one long field through the SQLite3 ODBC driver: texts of 32, 64 and 128 MB (the size
// of a large picture stored as hexadecimal text). The time per megabyte should not grow with
// the length; the ratio of the largest to the smallest shows it.
// Run by hand: build/bench/atrium_long_field_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "db/db_connection.h"
#include "db/result_set.h"
#include "db/sqlite_connection.h"

namespace {

namespace fs = std::filesystem;
using namespace atrium;

double secondsToRead(DbConnection& db, int megabytes, std::size_t& length) {
    const auto start = std::chrono::steady_clock::now();
    ResultSet rows = db.query("select t from big where n=" + std::to_string(megabytes));
    length = rows.readField("t").size();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / "atrium-bench-long-field";
    fs::remove_all(dir);
    fs::create_directories(dir);
    DbConnection db;
    if (!db.open(sqliteConnectionString(dir / "company.db",
                                        fs::path(ATRIUM_STAGE_DIR) / kNowExtensionFileName))) {
        std::fprintf(stderr, "cannot open the database: %s\n", db.lastError().c_str());
        return 1;
    }
    const std::vector<int> sizes = {32, 64, 128};
    db.execute("create table big(n integer, t text)");
    for (int mb : sizes) {
        // hex() doubles the length: mb/2 MB of random bytes give mb MB of text.
        db.execute("insert into big values(" + std::to_string(mb) + ", hex(randomblob(" +
                   std::to_string(mb / 2 * 1024 * 1024) + ")))");
    }
    std::vector<double> perMegabyte;
    for (int mb : sizes) {
        std::size_t length = 0;
        double best = 1e9;
        for (int round = 0; round < 3; ++round)
            best = std::min(best, secondsToRead(db, mb, length));
        perMegabyte.push_back(best / mb);
        std::printf("%4d MB field: %8.3f s, %7.2f ms per MB (%zu bytes read)\n", mb, best,
                    1000 * best / mb, length);
    }
    std::printf("time per MB, %d MB against %d MB: %.2f (1 means linear)\n", sizes.back(),
                sizes.front(), perMegabyte.back() / perMegabyte.front());
    fs::remove_all(dir);
    return 0;
}
