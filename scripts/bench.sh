#!/usr/bin/env bash
# Sets everything up, builds, and runs the start-up benchmark: installations of the sizes S, M,
# L and XL (and L with 200 main modules) under $ATRIUM_BENCH_DIR (default /tmp/atrium-bench),
# the real shell started several times on each, a table of medians at the end and a CSV beside
# the installations. Further arguments go to the benchmark (--runs N, --sizes S,L, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
work=${ATRIUM_BENCH_DIR:-/tmp/atrium-bench}
build/bench/atrium_startup_bench --stage build/stage --work "$work" "$@"
