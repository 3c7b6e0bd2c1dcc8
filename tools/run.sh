#!/usr/bin/env bash
# run.sh [--desktop [WxH]] <program.exe> [args...]: runs one of our programs from the output
# folder (its work directory) under the prepared Wine prefix and display.
# --desktop runs it inside the shared virtual desktop "ci", so screenshots catch every window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/wine/env.sh"
desktop=
if [ "${1:-}" = "--desktop" ]; then
  shift; desktop=1280x1024
  case "${1:-}" in [0-9]*x[0-9]*) desktop=$1; shift ;; esac
fi
[ $# -ge 1 ] || { echo "usage: $0 [--desktop [WxH]] program.exe [args...]" >&2; exit 2; }
[ -f "$WINEPREFIX/.kiv-ready" ] || bash "$root/tools/wine/prefix.sh"
"$root/tools/wine/session.sh" ensure
cd "$KIV_BUILD_DIR/bin"
if [ -n "$desktop" ]; then
  exec wine explorer "/desktop=ci,$desktop" "$@" </dev/null
else
  exec wine "$@" </dev/null
fi
