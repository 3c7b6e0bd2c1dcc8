#!/usr/bin/env bash
# The main job: installs what is missing, builds, and runs the program under Wine in the
# virtual desktop on the Xvfb display; a screenshot lands in build/screenshots/main.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/ci/common.sh"
phase install bash "$root/tools/ci/install.sh"
phase prefix bash "$root/tools/wine/prefix.sh"
phase build bash "$root/tools/ci/build.sh"
. "$root/tools/wine/env.sh"
"$root/tools/wine/session.sh" ensure
"$root/tools/run.sh" --desktop DemoWindow.exe &
prog=$!
sleep 4
"$root/tools/screenshot.sh" "$KIV_BUILD_DIR/screenshots/main.png" >/dev/null && echo "screenshot: $KIV_BUILD_DIR/screenshots/main.png"
echo "running on DISPLAY=$DISPLAY; close the window or press Ctrl-C to end"
trap 'kill $prog 2>/dev/null; wineserver -k 2>/dev/null' INT TERM
wait $prog
