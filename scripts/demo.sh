#!/usr/bin/env bash
# Sets everything up, prepares the embedded demo installation and shows what it made.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
demo_dir=${ATRIUM_DEMO_DIR:-$PWD/demo}
if [ ! -f "$demo_dir/lib/systeminfo.dat" ]; then
    build/stage/atrium-admin demo "$demo_dir"
fi
build/stage/atrium-admin show "$demo_dir"
