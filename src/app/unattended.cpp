#include "app/unattended.h"

#include <cstdlib>

namespace atrium {
namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

UnattendedRun readUnattendedRun() {
    return {environmentValue("ATRIUM_INSTANCE_NAME"), environmentValue("ATRIUM_SHELL_OPEN"),
            environmentValue("ATRIUM_SCREENSHOT"), environmentValue("ATRIUM_MESSAGE_LOG"),
            environmentValue("ATRIUM_CONFIRM"), environmentValue("ATRIUM_SCREENSHOT_PAGE")};
}

}  // namespace atrium
