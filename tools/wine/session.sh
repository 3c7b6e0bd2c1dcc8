#!/usr/bin/env bash
# session.sh start|stop|ensure: the Xvfb display and the persistent wineserver that
# every program and test shares. "ensure" starts what is not running (safe to race).
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
mkdir -p "$KIV_STATE_DIR"

xvfb_up() { [ -e "/tmp/.X11-unix/X$KIV_DISPLAY_NUM" ] && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; }

start_xvfb() {
  xvfb_up && return 0
  rm -f "/tmp/.X$KIV_DISPLAY_NUM-lock" "/tmp/.X11-unix/X$KIV_DISPLAY_NUM"
  setsid Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp 9>&- </dev/null >"$KIV_STATE_DIR/xvfb.log" 2>&1 &
  echo $! >"$KIV_STATE_DIR/xvfb.pid"
  for _ in $(seq 100); do xvfb_up && return 0; sleep 0.1; done
  echo "Xvfb did not start on $DISPLAY" >&2; return 1
}

start_wineserver() {
  [ -d "$WINEPREFIX" ] || { echo "no Wine prefix at $WINEPREFIX (run tools/wine/prefix.sh)" >&2; return 1; }
  # -p keeps the server alive between programs; its stdio must not hold a caller's pipe.
  # Answers non-zero when one already runs for this prefix, which is what we want.
  wineserver -p 9>&- </dev/null >/dev/null 2>&1 || true
  wine wineboot 9>&- </dev/null >/dev/null 2>&1
}

case "${1:-ensure}" in
  start|ensure)
    exec 9>"$KIV_STATE_DIR/lock"; flock 9
    start_xvfb
    if [ ! -e "$KIV_STATE_DIR/wineserver.up" ] || ! pgrep -u "$(id -u)" wineserver >/dev/null; then
      start_wineserver
      touch "$KIV_STATE_DIR/wineserver.up"
    fi ;;
  stop)
    wineserver -k 2>/dev/null || true
    rm -f "$KIV_STATE_DIR/wineserver.up"
    if [ -f "$KIV_STATE_DIR/xvfb.pid" ]; then kill "$(cat "$KIV_STATE_DIR/xvfb.pid")" 2>/dev/null || true; rm -f "$KIV_STATE_DIR/xvfb.pid"; fi ;;
  *) echo "usage: $0 start|stop|ensure" >&2; exit 2 ;;
esac
