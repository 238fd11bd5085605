#include "config/process_state.h"

#include <utility>

#include "atrium_sdk.h"
#include "platform/program_dir.h"

namespace atrium {
namespace {

ProcessState* current = nullptr;

}  // namespace

ProcessState::ProcessState(std::filesystem::path installationDir)
    : ProcessState(std::move(installationDir), true) {}

ProcessState::ProcessState(std::filesystem::path installationDir, bool stands)
    : installationDir(std::move(installationDir)), earlier_(stands ? current : nullptr) {
    if (stands) current = this;
}

ProcessState::~ProcessState() {
    if (current == this) current = earlier_;
}

bool ProcessState::exists() {
    return current != nullptr;
}

const Settings& ProcessState::settingsFor(const std::filesystem::path& programDir) {
    std::lock_guard lock(settingsMutex_);
    auto [it, added] = settings_.try_emplace(programDir);
    if (added) it->second = readSettings(programDir);
    return it->second;
}

ProcessState& processState() {
    if (current != nullptr) return *current;
    // Code reached before any entry made a state (a library's static set-up, say) works on the
    // program's own folder with the defaults, as a fresh state would.
    static ProcessState unowned(programDirectory(), false);
    return unowned;
}

}  // namespace atrium

// Offered to every library the shell loads; see sdk/atrium_sdk.h.
extern "C" __attribute__((visibility("default"))) const char* atrium_installation_directory() {
    return atrium::ProcessState::exists() ? atrium::processState().installationDir.c_str() : "";
}
