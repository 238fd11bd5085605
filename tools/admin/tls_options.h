#pragma once
// --tls off|require|verify-full and --ca FILE of `connect`, `init` and `demo`: encryption on the
// wire to a PostgreSQL (7) or MySQL/MariaDB (0) server, kept in the connection options.
#include "args.h"
#include "company/connection_options.h"

namespace atrium::admin {

// `options` with the mode and CA file of the command line (an absolute path) in place of its
// own; the other options stay as they are, and without --tls nothing changes. Throws
// UsageError, before anything is written, for an unknown mode, --tls on another kind, --ca
// without verify-full, verify-full without --ca, and a CA file that does not exist or cannot
// be stored.
ConnectionOptions withTlsOptions(const Args& args, int kind, ConnectionOptions options);

}  // namespace atrium::admin
