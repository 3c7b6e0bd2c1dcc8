# Sourced by every script that runs Wine: one prefix, one display, one wineserver.
KIV_ROOT=${KIV_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
export KIV_BUILD_DIR=${KIV_BUILD_DIR:-$KIV_ROOT/build}
export WINEPREFIX=${KIV_WINEPREFIX:-$KIV_BUILD_DIR/wineprefix}
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all,err+module}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export MESA_SHADER_CACHE_DISABLE=true
export KIV_DISPLAY_NUM=${KIV_DISPLAY_NUM:-77}
export DISPLAY=:$KIV_DISPLAY_NUM
# Sound without a card: a null ALSA device lets DirectSound start.
export ALSA_CONFIG_PATH=$KIV_ROOT/tools/wine/alsa-null.conf
export KIV_STATE_DIR=$KIV_BUILD_DIR/session
