#pragma once
// The doctor's check of the driver name kind 0 connection strings give: "MySQL ODBC 3.51
// Driver", under which the MariaDB connector answers once it is registered so.
#include <string>
#include <vector>

#include "doctor_checks.h"

namespace atrium::admin {

inline constexpr char kMySqlDriverName[] = "MySQL ODBC 3.51 Driver";

// The command, run as root, that registers the MariaDB connector under that name.
std::string mySqlDriverRegistration();

// Whether "MySQL ODBC 3.51 Driver" is among the registered drivers: an installation of kind 0
// cannot connect without it (an error), one of an unknown kind may need it (a warning), the
// others do not (ok). `kind` is the installation's database kind, -1 when it cannot be read.
CheckLine checkMySqlDriverName(int kind, const std::vector<std::string>& registeredDrivers);

}  // namespace atrium::admin
