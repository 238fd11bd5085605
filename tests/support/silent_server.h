#pragma once
// A database server that has stopped answering: a TCP listener on 127.0.0.1 that accepts every
// connection and never sends a byte. The connections it accepted are counted and held open
// while the object lives.
#include <atomic>
#include <thread>

namespace atrium::test {

class SilentServer {
  public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return port_; }
    // How many connections it has accepted so far.
    int accepted() const { return accepted_; }

  private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> accepted_{0};
    std::thread acceptor_;
};

}  // namespace atrium::test
