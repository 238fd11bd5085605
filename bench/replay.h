#pragma once
// The replay floor of a start: the statements the shell sent, as the SQLite3 ODBC driver traced
// them, sent again bare through the same driver on one connection, every row fetched and every
// field read as text.
#include <filesystem>
#include <string>
#include <vector>

#include "driver_trace.h"

namespace bench {

class Replayer {
  public:
    // Connects with the ODBC connection string (UTF-8 paths, ASCII only in practice).
    explicit Replayer(const std::string& connectionString);
    ~Replayer();
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;

    bool connected() const { return connected_; }
    // Sends every statement in order, fetching all rows; the seconds it took.
    double run(const std::vector<std::string>& statements);
    // The first field of the first row of a query (GBK), as text; "" when there is none.
    std::string firstField(const std::string& sql);

  private:
    void* environment_ = nullptr;
    void* connection_ = nullptr;
    bool connected_ = false;
};

}  // namespace bench
