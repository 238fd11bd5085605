// hold_database_lock DATABASE READY_FILE: takes an exclusive lock on an SQLite file, as another
// program on the workstation may, creates READY_FILE once it holds it and keeps it until killed.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    sqlite3* db = nullptr;
    if (sqlite3_open(argv[1], &db) != SQLITE_OK) return 1;
    // Another program may be in the middle of a statement: wait for it like any other writer.
    sqlite3_busy_timeout(db, 20000);
    if (sqlite3_exec(db, "pragma locking_mode=exclusive; begin exclusive;", nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    if (std::FILE* ready = std::fopen(argv[2], "w")) std::fclose(ready);
    for (;;) pause();
}
