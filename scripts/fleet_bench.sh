#!/usr/bin/env bash
# Sets everything up, builds, and runs the fleet benchmark (bench/fleet): workstations replayed
# by pgbench and sysbench against private PostgreSQL and MariaDB servers, under
# $ATRIUM_FLEET_DIR (default /tmp/atrium-fleet), a table at the end and results.csv beside it.
# Arguments go to bench/fleet/fleet.sh (--servers pg,my --workstations 100,1000
# --reminders 10000,1000000 ...); "--real" first runs the real fleet instead (bench/fleet/
# real_fleet.sh, root only; the arguments after it go there).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
if [ "${1:-}" = --real ]; then
    shift
    exec bash bench/fleet/real_fleet.sh "$@"
fi
exec bash bench/fleet/fleet.sh "$@"
