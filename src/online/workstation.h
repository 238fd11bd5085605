#pragma once
// Who this workstation is in the online record: its address, and the key the record's
// columns are enciphered with.
#include <filesystem>
#include <string>

namespace atrium {

struct Workstation {
    std::string address;     // workstationAddress, compared as text
    std::string storageKey;  // key of the ciphered columns, the same on every workstation
};

// This computer's address (the IPv4 address its own host name resolves to, determined afresh)
// and the storage key of the installation in `programDir`.
Workstation thisWorkstation(const std::filesystem::path& programDir);

}  // namespace atrium
