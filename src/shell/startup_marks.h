#pragma once
// Moments of the start-up that the shell marks itself, for whoever watches a start: an
// unattended run takes its screenshot at Ready, the start-up benchmark notes the times.
#include <functional>

namespace atrium {

enum class StartupMark {
    Connecting,  // the shared connection is about to be opened
    Ready,       // the last start-up step is done (the newcomer wizard may still follow)
};

using StartupMarkHandler = std::function<void(StartupMark)>;

}  // namespace atrium
