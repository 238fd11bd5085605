/*
 * Builds this workstation's identity from its host's resolved IPv4 address and the installation's
 * storage key.
 */
#include "online/workstation.h"

#include "config/settings.h"
#include "platform/host_address.h"

namespace atrium {

Workstation thisWorkstation(const std::filesystem::path& programDir) {
    return {hostAddress(), settingsFor(programDir).storageKey};
}

}  // namespace atrium
