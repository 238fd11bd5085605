#!/usr/bin/env bash
# Sets everything up, prepares the embedded demo installation (once) and runs the shell on it.
# With a display the shell opens its window (log in as manager, password atrium). Without one
# it runs under Xvfb, logs in as manager unattended, saves a screenshot of the main window and
# ends; the screenshot's path is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
demo_dir=${ATRIUM_DEMO_DIR:-$PWD/demo}
if [ ! -f "$demo_dir/lib/systeminfo.dat" ]; then
    build/stage/atrium-admin demo "$demo_dir"
else
    # Keep the installation's data; bring its programs up to date with the build.
    cp -f build/stage/atrium build/stage/*.so "$demo_dir/"
    [ -d build/stage/plugins ] && mkdir -p "$demo_dir/plugins" && cp -f build/stage/plugins/*.so "$demo_dir/plugins/"
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$demo_dir/atrium"
fi

screenshot=${ATRIUM_SCREENSHOT:-$PWD/demo-screenshot.png}
echo "No display: running the shell under Xvfb as the demo account manager."
ATRIUM_LOGIN_USER=manager ATRIUM_LOGIN_PASSWORD=atrium ATRIUM_SCREENSHOT="$screenshot" \
    xvfb-run -a -s "-screen 0 1280x800x24" "$demo_dir/atrium"
echo "Screenshot of the main window: $screenshot"
