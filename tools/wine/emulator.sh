#!/usr/bin/env bash
# CTest's cross-compiling emulator: runs one Windows program under our Wine session.
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$KIV_ROOT/tools/wine/session.sh" ensure || exit 1
exec wine "$@" </dev/null
