#pragma once
// The workstation's own address (Windows: gethostname + gethostbyname, first IPv4 address).
#include <string>

namespace atrium {

// The own host name resolved to one IPv4 address as dotted text ("192.168.1.20"); "127.0.0.1"
// when the name does not resolve to any IPv4 address.
std::string hostAddress();

}  // namespace atrium
