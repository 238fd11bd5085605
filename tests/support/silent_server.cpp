/*
 * Listens on a loopback port picked by the system and accepts connections on a background thread.
 * It never reads or writes them and holds each one open until the server is destroyed.
 */
#include "support/silent_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace atrium::test {

SilentServer::SilentServer() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the silent server cannot listen");
    // The address was bound with port 0, so the system picked a free port, which getsockname has
    // read back.
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] {
        std::vector<int> held;
        for (;;) {
            const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0 && errno == EINTR) continue;
            if (connection < 0) break;  // the listener was shut down
            held.push_back(connection);
            // accepted_ counts the connections while held keeps them open, so clients stay
            // connected but get no reply.
            ++accepted_;
        }
        for (int connection : held) close(connection);
    });
}

SilentServer::~SilentServer() {
    // Shutting down the listener makes the blocked accept fail, which ends the loop; the thread
    // then closes every held connection before join returns.
    shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    close(listener_);
}

}  // namespace atrium::test
