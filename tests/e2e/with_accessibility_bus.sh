#!/usr/bin/env bash
# Runs COMMAND... on a display of its own (Xvfb) with a session bus and the accessibility bus on
# it, so that a Qt program started inside with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 shows its
# widgets to AT-SPI clients (Debian's /usr/bin/python3 with python3-pyatspi). Exits with 77
# (skipped) when the display, either bus or pyatspi cannot be had; otherwise with COMMAND's code.
# Usage: with_accessibility_bus.sh COMMAND...
set -u
skip() {
    echo "skipped: $*" >&2
    exit 77
}
for program in Xvfb dbus-run-session xdotool; do
    command -v "$program" >/dev/null || skip "no $program"
done
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || skip "no $launcher"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "no python3-pyatspi"

work=$(mktemp -d /tmp/atrium-atspi.XXXXXX)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# A display number nobody uses: the server names the one it took.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
[ -s "$work/display" ] || skip "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -n1 "$work/display")
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
# The session bus ends with the command; the accessibility bus belongs to it.
dbus-run-session -- bash -c '
    "$0" --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    for _ in $(seq 100); do
        /usr/bin/python3 -c "import pyatspi; pyatspi.Registry.getDesktop(0)" 2>/dev/null && break
        sleep 0.1
    done
    "${@}"
    code=$?
    kill "$launcher" 2>/dev/null
    exit $code
' "$launcher" "$@"
