#!/usr/bin/env bash
# session.sh start|stop|ensure: the Xvfb display and the persistent wineserver that
# every program and test shares. "ensure" starts what is not running (safe to race).
# With KIV_SLOT set, those of that display slot: its prefix is copied from the prepared one
# first, and where this user may make mount namespaces its wineserver runs in one where the
# program folder is an overlay of its own (the slot's writes stay in the slot, the others'
# programs show through); programs join it through tools/wine/in-slot.sh.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
mkdir -p "$KIV_STATE_DIR"

# Asked through the server itself: its socket file in /tmp may be gone while it runs.
xvfb_up() { xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; }

# The Xvfb we started for this display still runs.
xvfb_ours() {
  local pid
  pid=$(cat "$KIV_STATE_DIR/xvfb.pid" 2>/dev/null) && [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null &&
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]
}

start_xvfb() {
  if xvfb_ours; then
    # Ours, maybe busy: it gets time to answer, and is never replaced while it runs.
    for _ in $(seq 100); do xvfb_up && return 0; sleep 0.1; done
    echo "Xvfb on $DISPLAY (pid $(cat "$KIV_STATE_DIR/xvfb.pid")) does not answer" >&2; return 1
  fi
  if xvfb_up; then
    # A slot's display must be its own: another one's windows would cover its tests'.
    [ -z "${KIV_SLOT:-}" ] ||
      { echo "display $DISPLAY of slot $KIV_SLOT is taken by another X server (set KIV_SLOT_DISPLAY_BASE)" >&2; return 1; }
    return 0
  fi
  rm -f "/tmp/.X$KIV_DISPLAY_NUM-lock" "/tmp/.X11-unix/X$KIV_DISPLAY_NUM"
  setsid Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp 9>&- </dev/null >"$KIV_STATE_DIR/xvfb.log" 2>&1 &
  echo $! >"$KIV_STATE_DIR/xvfb.pid"
  for _ in $(seq 100); do xvfb_up && return 0; sleep 0.1; done
  echo "Xvfb did not start on $DISPLAY" >&2; return 1
}

# A slot's prefix is a copy of the prepared one, made again when that one is newer; the
# copy's wineserver must not outlive the old copy.
copy_prefix() {
  [ -n "${KIV_SLOT:-}" ] || return 0
  [ -f "$KIV_MAIN_PREFIX/.kiv-ready" ] || { echo "no prepared Wine prefix at $KIV_MAIN_PREFIX (run tools/wine/prefix.sh)" >&2; return 1; }
  [ -f "$WINEPREFIX/.kiv-ready" ] && [ ! "$KIV_MAIN_PREFIX/.kiv-ready" -nt "$WINEPREFIX/.kiv-ready" ] && return 0
  wineserver -k 2>/dev/null || true
  rm -f "$KIV_STATE_DIR/wineserver.up"
  rm -rf "$WINEPREFIX" "$WINEPREFIX.new"
  # Without the main prefix's note of its server folder: the copy gets one of its own.
  cp -a "$KIV_MAIN_PREFIX" "$WINEPREFIX.new"
  rm -f "$WINEPREFIX.new/wineserver"
  mv "$WINEPREFIX.new" "$WINEPREFIX"
}

wineserver_up() {
  [ -e "$KIV_STATE_DIR/wineserver.up" ] && [ -f "$KIV_STATE_DIR/wineserver.pid" ] &&
    kill -0 "$(cat "$KIV_STATE_DIR/wineserver.pid")" 2>/dev/null
}

# Mounts, inside the caller's own mount namespace, the slot's overlay over the program
# folder (a fresh upper layer each time) with the shared screenshots folder kept through it.
mount_folder() {
  local bin=$KIV_BUILD_DIR/bin slot=$KIV_SLOTS_DIR/$KIV_SLOT
  rm -rf "$slot/bin-upper" "$slot/bin-work"
  mkdir -p "$slot/bin-upper" "$slot/bin-work" "$slot/screenshots" "$bin/screenshots"
  mount --bind "$bin/screenshots" "$slot/screenshots"
  mount -t overlay overlay -o "lowerdir=$bin,upperdir=$slot/bin-upper,workdir=$slot/bin-work" "$bin"
  mount --move "$slot/screenshots" "$bin/screenshots"
}

start_wineserver() {
  [ -d "$WINEPREFIX" ] || { echo "no Wine prefix at $WINEPREFIX (run tools/wine/prefix.sh)" >&2; return 1; }
  rm -f "$KIV_STATE_DIR/folder.stamp"
  # -p keeps the server alive between programs; its stdio must not hold a caller's pipe.
  # Answers non-zero when one already runs for this prefix, which is what we want.
  if [ -n "${KIV_SLOT:-}" ] && unshare --mount true 2>/dev/null; then
    # The server must not be one started outside the namespace.
    wineserver -k 2>/dev/null || true
    touch "$KIV_STATE_DIR/folder.stamp"
    KIV_SESSION_MOUNT=1 unshare --mount --propagation private "$0" mount-and-serve 9>&- </dev/null >/dev/null 2>&1 || true
  else
    wineserver -p 9>&- </dev/null >/dev/null 2>&1 || true
  fi
  # The server of this prefix (each slot has one): found by its server folder.
  server_pid >"$KIV_STATE_DIR/wineserver.pid" || { echo "no wineserver came up for $WINEPREFIX" >&2; return 1; }
  "$KIV_ROOT/tools/wine/in-slot.sh" wine wineboot 9>&- </dev/null >/dev/null 2>&1
}

# A slot whose programs were built again after its overlay was mounted starts afresh: the
# overlay could go on showing the old files.
folder_stale() {
  [ -f "$KIV_STATE_DIR/folder.stamp" ] &&
    [ -n "$(find "$KIV_BUILD_DIR/bin" -maxdepth 1 \( -name '*.exe' -o -name '*.dll' \) -newer "$KIV_STATE_DIR/folder.stamp" -print -quit)" ]
}

# The pid of the wineserver whose working folder is this prefix's server folder.
server_pid() {
  local dev ino p
  dev=$(stat -c %d "$WINEPREFIX") ino=$(stat -c %i "$WINEPREFIX")
  for p in $(pgrep -u "$(id -u)" wineserver); do
    case "$(readlink "/proc/$p/cwd" 2>/dev/null)" in
      */server-$(printf '%x' "$dev")-$(printf '%x' "$ino")) echo "$p"; return 0 ;;
    esac
  done
  return 1
}

case "${1:-ensure}" in
  start|ensure)
    exec 9>"$KIV_STATE_DIR/lock"; flock 9
    start_xvfb
    copy_prefix
    if wineserver_up && folder_stale; then
      wineserver -k 2>/dev/null || true
      rm -f "$KIV_STATE_DIR/wineserver.up"
    fi
    if ! wineserver_up; then
      start_wineserver
      touch "$KIV_STATE_DIR/wineserver.up"
    fi ;;
  mount-and-serve)
    # Run by start_wineserver inside the new namespace; the server keeps it alive.
    [ -n "${KIV_SESSION_MOUNT:-}" ] || { echo "internal: $0 mount-and-serve" >&2; exit 2; }
    mount_folder
    wineserver -p ;;
  stop)
    # The shared display's stop ends the display slots too.
    [ -n "${KIV_SLOT:-}" ] || "$KIV_ROOT/tools/wine/slots.sh" stop
    wineserver -k 2>/dev/null || true
    rm -f "$KIV_STATE_DIR/wineserver.up" "$KIV_STATE_DIR/wineserver.pid" "$KIV_STATE_DIR/folder.stamp"
    if [ -f "$KIV_STATE_DIR/xvfb.pid" ]; then kill "$(cat "$KIV_STATE_DIR/xvfb.pid")" 2>/dev/null || true; rm -f "$KIV_STATE_DIR/xvfb.pid"; fi ;;
  *) echo "usage: $0 start|stop|ensure" >&2; exit 2 ;;
esac
