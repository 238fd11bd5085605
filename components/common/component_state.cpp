// The process state of a component library. The parts of the system a component links stay
// private to it (atrium_component), and so does their state: the library makes its own when it
// is loaded, on the host's installation folder.
#include "config/process_state.h"
#include "host.h"

namespace {

atrium::ProcessState componentState(atrium::component::hostInstallationDirectory());

}  // namespace
