#!/usr/bin/env bash
# in-slot.sh <command> [args...]: runs the command where the programs of the current display
# slot (KIV_SLOT) run: inside its wineserver's mount namespace, with its own overlay of the
# program folder, in the same folder by name. Without a slot, or a slot without a namespace
# of its own, the command runs as it is.
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
if [ -n "${KIV_SLOT:-}" ] && [ -f "$KIV_STATE_DIR/folder.stamp" ] && [ -f "$KIV_STATE_DIR/wineserver.pid" ]; then
  exec nsenter -t "$(cat "$KIV_STATE_DIR/wineserver.pid")" -m --wdns="$PWD" -- "$@"
fi
exec "$@"
