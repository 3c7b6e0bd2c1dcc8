#!/usr/bin/env bash
# prefix.sh [--fresh]: makes the Wine prefix our programs and tests run in, with the
# Chinese font mapped for the faces the programs ask for, and the X11 settings of a display
# without a window manager.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"

if [ "${1:-}" = "--fresh" ] || [ ! -f "$WINEPREFIX/.kiv-ready" ]; then
  wineserver -k 2>/dev/null || true
  # The display slots' copies of the old prefix go with it.
  bash "$KIV_ROOT/tools/wine/slots.sh" stop
  rm -rf "$WINEPREFIX" "$KIV_STATE_DIR/wineserver.up" "$KIV_SLOTS_DIR"
  mkdir -p "$(dirname "$WINEPREFIX")"
  "$KIV_ROOT/tools/wine/session.sh" stop >/dev/null 2>&1 || true
  # The display first: a wineserver whose first process had none stays without one.
  mkdir -p "$KIV_STATE_DIR"
  wineboot -i </dev/null >/dev/null 2>&1
  wineserver -w

  # REG_MULTI_SZ "wqy-microhei.ttc,WenQuanYi Micro Hei" as UTF-16LE hex with the double terminator.
  link=$(printf 'wqy-microhei.ttc,WenQuanYi Micro Hei\0\0' | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//; s/ /,/g')
  reg="$KIV_STATE_DIR/settings.reg"
  sed "s/@LINK@/$link/" "$KIV_ROOT/tools/wine/settings.reg.in" | { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE; } >"$reg"
  wine regedit /S "$(winepath -w "$reg")" </dev/null >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.kiv-ready"
fi
