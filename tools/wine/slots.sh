#!/usr/bin/env bash
# slots.sh start [N] | stop | resources [N]: the display slots that window tests run in side by
# side. Slot n (tools/wine/env.sh with KIV_SLOT=n) is a display of its own, a copy of the
# prepared prefix with that copy's wineserver and, where mount namespaces can be made, an
# overlay of the program folder: what its tests write there stays in the slot.
# CTest hands each window test one free slot from the resource file (build/display-slots.json,
# written by "resources" and "start"); tools/wine/emulator.sh moves the test there. A slot that
# is not running yet is started by the first test given it, so "start" only saves that time.
# N: KIV_DISPLAY_SLOTS, else three for every four cores, at least 2 (window tests wait on
# Wine more than they compute: on 8 cores 6 slots took 94 s where 4 took 144 s).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/env.sh"

count() {
  local n=${1:-${KIV_DISPLAY_SLOTS:-$(( $(nproc) * 3 / 4 ))}}
  [ "$n" -ge 2 ] 2>/dev/null || n=2
  echo "$n"
}

# CTest's resource file: one resource "display" with N ids of one slot each.
write_resources() {
  local n=$1 i ids=
  for ((i = 0; i < n; i++)); do ids+="${ids:+,}{\"id\":\"$i\",\"slots\":1}"; done
  mkdir -p "$KIV_BUILD_DIR"
  printf '{"version":{"major":1,"minor":0},"local":[{"display":[%s]}]}\n' "$ids" >"$KIV_BUILD_DIR/display-slots.json.new"
  mv "$KIV_BUILD_DIR/display-slots.json.new" "$KIV_BUILD_DIR/display-slots.json"
}

case "${1:-}" in
  resources)
    write_resources "$(count "${2:-}")" ;;
  start)
    n=$(count "${2:-}")
    write_resources "$n"
    unshare --mount true 2>/dev/null ||
      echo "display slots: no mount namespace may be made here, so window tests share the program folder's files" >&2
    pids=()
    for ((i = 0; i < n; i++)); do KIV_SLOT=$i "$here/session.sh" start & pids+=($!); done
    rc=0
    for p in "${pids[@]}"; do wait "$p" || rc=1; done
    [ $rc -eq 0 ] && echo "display slots: $n (displays :$(KIV_SLOT=0; . "$here/env.sh"; echo "$KIV_DISPLAY_NUM") to :$(KIV_SLOT=$((n - 1)); . "$here/env.sh"; echo "$KIV_DISPLAY_NUM"))"
    exit $rc ;;
  stop)
    # Every slot that was ever made here, whatever N was then.
    [ -d "$KIV_SLOTS_DIR" ] || exit 0
    for d in "$KIV_SLOTS_DIR"/*/; do
      i=$(basename "$d")
      case "$i" in *[!0-9]*) continue ;; esac
      KIV_SLOT=$i "$here/session.sh" stop >/dev/null 2>&1 || true
    done ;;
  *) echo "usage: $0 start [N] | stop | resources [N]" >&2; exit 2 ;;
esac
