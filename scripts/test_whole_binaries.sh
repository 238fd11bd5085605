#!/usr/bin/env bash
# Runs each cheap test program whole, on its own and outside CTest (which runs every test case in
# a process of its own): a case that leans on what an earlier case of the same program left
# behind fails here. The programs that need the database servers (test_servers_*,
# test_*_servers), and the end-to-end programs (each case already starts programs of its own), are
# left to CTest.
# Usage: scripts/test_whole_binaries.sh [BUILD_DIR]   (default: build)
set -uo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}

export QT_QPA_PLATFORM=offscreen
failed=()
ran=0
for program in "$build_dir"/tests/test_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    name=$(basename "$program")
    case "$name" in
        test_servers_* | test_*_servers | test_e2e*) continue ;;
    esac
    log=$(mktemp)
    if "$program" --gtest_brief=1 >"$log" 2>&1; then
        echo "ok      $name"
    else
        echo "FAILED  $name"
        grep -E '^\[  FAILED  \]|Failure|error' "$log" | head -20
        failed+=("$name")
    fi
    rm -f "$log"
    ran=$((ran + 1))
done

if [ "$ran" -eq 0 ]; then
    echo "no test programs under $build_dir/tests" >&2
    exit 1
fi
if [ "${#failed[@]}" -gt 0 ]; then
    echo "${#failed[@]} of $ran test programs fail when run whole: ${failed[*]}" >&2
    exit 1
fi
echo "all $ran test programs pass when run whole"
