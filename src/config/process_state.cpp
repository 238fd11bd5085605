#include "config/process_state.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "atrium_sdk.h"

namespace atrium {
namespace {

ProcessState* current = nullptr;

// A broken rule of the program itself, in every build.
void require(bool holds, const char* rule) {
    if (holds) return;
    std::fprintf(stderr, "atrium: %s\n", rule);
    std::abort();
}

}  // namespace

ProcessState::ProcessState(std::filesystem::path installationDir)
    : installationDir(std::move(installationDir)) {
    require(current == nullptr, "one process state at a time");
    current = this;
}

ProcessState::~ProcessState() {
    current = nullptr;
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
    require(current != nullptr, "the program's entry creates the process state first");
    return *current;
}

}  // namespace atrium

// Offered to every library the shell loads; see sdk/atrium_sdk.h.
extern "C" __attribute__((visibility("default"))) const char* atrium_installation_directory() {
    return atrium::ProcessState::exists() ? atrium::processState().installationDir.c_str() : "";
}
