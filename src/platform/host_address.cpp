/*
 * Finds the IPv4 address the machine's own host name resolves to, falling back to loopback text on
 * any failure.
 */
#include "platform/host_address.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>

namespace atrium {

std::string hostAddress() {
    const std::string fallback = "127.0.0.1";
    char name[HOST_NAME_MAX + 1] = {};
    // One byte of the zeroed buffer stays out of reach, so the name stays terminated even when it
    // is truncated.
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return fallback;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Fixing a socket type keeps each address from being listed once per protocol.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0 || found == nullptr) return fallback;
    std::string address = fallback;
    for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addr == nullptr) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        // The first entry that converts wins, and the list is freed after the loop.
        if (inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text) != nullptr) {
            address = text;
            break;
        }
    }
    freeaddrinfo(found);
    return address;
}

}  // namespace atrium
