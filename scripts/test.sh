#!/usr/bin/env bash
# Sets everything up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"
# Each cheap test program also passes run whole, outside CTest.
bash scripts/test_whole_binaries.sh build
# The Debian packages installed, used, upgraded and purged on this machine (as root; a few
# minutes): only when asked.
if [ "${ATRIUM_PACKAGE_TEST:-0}" = 1 ]; then
    bash tests/package/package_test.sh build
fi
