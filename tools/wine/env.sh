# Sourced by every script that runs Wine: one prefix, one display, one wineserver.
# KIV_SLOT=<n> moves all three to display slot n instead (tools/wine/slots.sh): a copy of the
# prefix of its own, display KIV_SLOT_DISPLAY_BASE + n and the wineserver of that copy, so
# that window tests in different slots cannot see each other. The slots' displays follow
# from the shared one unless set (100 + 16 x (its number mod 64)), so that people who share
# a machine, each with a display number of their own, never share a slot's display.
KIV_ROOT=${KIV_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
export KIV_BUILD_DIR=${KIV_BUILD_DIR:-$KIV_ROOT/build}
# The prepared prefix; slots copy it.
export KIV_MAIN_PREFIX=${KIV_WINEPREFIX:-$KIV_BUILD_DIR/wineprefix}
export KIV_SLOTS_DIR=$KIV_BUILD_DIR/slots
# The shared display's number, kept apart: in a slot KIV_DISPLAY_NUM is the slot's.
export KIV_SHARED_DISPLAY_NUM=${KIV_SHARED_DISPLAY_NUM:-${KIV_DISPLAY_NUM:-77}}
if [ -n "${KIV_SLOT:-}" ]; then
  export KIV_SLOT
  export WINEPREFIX=$KIV_SLOTS_DIR/$KIV_SLOT/wineprefix
  export KIV_DISPLAY_NUM=$(( ${KIV_SLOT_DISPLAY_BASE:-$(( 100 + 16 * (KIV_SHARED_DISPLAY_NUM % 64) ))} + KIV_SLOT ))
  export KIV_STATE_DIR=$KIV_SLOTS_DIR/$KIV_SLOT/session
else
  export WINEPREFIX=$KIV_MAIN_PREFIX
  export KIV_DISPLAY_NUM=$KIV_SHARED_DISPLAY_NUM
  export KIV_STATE_DIR=$KIV_BUILD_DIR/session
fi
export DISPLAY=:$KIV_DISPLAY_NUM
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all,err+module}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export MESA_SHADER_CACHE_DISABLE=true
# What tools/wine/emulator.sh says when Wine died taking a program down after all its tests
# passed; tools/test.sh names the tests it finds it for.
export KIV_EXIT_CRASH_NOTE="kiv: Wine died of signal 11 taking the program down after its tests passed"
# Sound without a card: a null ALSA device lets DirectSound start.
export ALSA_CONFIG_PATH=$KIV_ROOT/tools/wine/alsa-null.conf
# Wine maps file names to the host through the locale's character set: without UTF-8, a
# Chinese folder or file name cannot be made. LANG itself stays as it is (a Chinese LANG
# would move the ANSI code page).
case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
  *UTF-8*|*utf8*|*UTF8*|*utf-8*) ;;
  *) export LC_ALL=C.UTF-8 ;;
esac
