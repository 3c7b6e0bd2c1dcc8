#!/usr/bin/env bash
# CTest's cross-compiling emulator: runs one Windows program under our Wine session.
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$KIV_ROOT/tools/wine/session.sh" ensure || exit 1
# Wine starts its desktop process from the first program that opens a window, and that
# process inherits the program's stdio: CTest would wait on its pipe until the desktop ends.
# So the program writes to files, which are handed on once it has ended.
out=$(mktemp "${TMPDIR:-/tmp}/kiv-out.XXXXXX") err=$(mktemp "${TMPDIR:-/tmp}/kiv-err.XXXXXX")
trap 'rm -f "$out" "$err"' EXIT
wine "$@" </dev/null >"$out" 2>"$err"
rc=$?
cat "$out"
cat "$err" >&2
exit $rc
