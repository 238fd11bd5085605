#pragma once
// The single-instance guard (Windows: OpenEventA / CreateEventA of a named event). The guard is
// an exclusive lock on a file in the user's runtime folder: it is held while the holding process
// lives and the kernel releases it when that process ends in any way, killed included.
#include <string>
#include <string_view>

namespace atrium {

// The name of the shell's guard, "MuKavelno"; a non-empty `replacement` stands instead (the
// program passes ATRIUM_INSTANCE_NAME: parallel test runs each use their own name).
std::string instanceName(std::string_view replacement = {});

// The "open" check: true when some process (this one included) holds the guard of that name.
bool instanceIsRunning(std::string_view name);

// The "create": takes the guard of that name and keeps it until the process ends. Programs the
// process starts do not inherit it. A guard that cannot be taken (another holder, no writable
// folder) is not reported, as the create of the named event is not examined either.
void holdInstance(std::string_view name);

// The check and the create in one step, so two programs started at the same instant cannot both
// pass the check: takes the guard and keeps it until the process ends. False only when another
// holder has it; a guard that cannot be taken for another reason (no writable folder) does not
// stop the program.
bool acquireInstance(std::string_view name);

// The lock file of a guard name: $XDG_RUNTIME_DIR/<name>.lock, else /tmp/<name>-<uid>.lock;
// characters other than letters, digits, ".", "-" and "_" become "_".
std::string instanceLockPath(std::string_view name);

}  // namespace atrium
