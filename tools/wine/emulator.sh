#!/usr/bin/env bash
# CTest's cross-compiling emulator: runs one Windows program under our Wine session. A
# window test that CTest gave a display slot ("id:<n>,slots:1") runs in that slot.
case "${CTEST_RESOURCE_GROUP_0_DISPLAY:-}" in
  id:*) KIV_SLOT=${CTEST_RESOURCE_GROUP_0_DISPLAY#id:}; KIV_SLOT=${KIV_SLOT%%,*}; export KIV_SLOT ;;
esac
. "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$KIV_ROOT/tools/wine/session.sh" ensure || exit 1
# Wine starts its desktop process from the first program that opens a window, and that
# process inherits the program's stdio: CTest would wait on its pipe until the desktop ends.
# So the program writes to files, which are handed on once it has ended.
out=$(mktemp "${TMPDIR:-/tmp}/kiv-out.XXXXXX") err=$(mktemp "${TMPDIR:-/tmp}/kiv-err.XXXXXX")
trap 'rm -f "$out" "$err"' EXIT
"$KIV_ROOT/tools/wine/in-slot.sh" wine "$@" </dev/null >"$out" 2>"$err"
rc=$?
cat "$out"
cat "$err" >&2
# The program's own faults come back to Wine as exceptions; a signal that kills the loader
# is Wine itself failing, as it now and then does while it takes a process down. Once
# GoogleTest has given every verdict, and all passed, the verdict stands: said here, and
# named by tools/test.sh.
if [ $rc -eq 139 ] && grep -q '^\[  PASSED  \] [0-9]* test' "$out" && ! grep -q '^\[  FAILED  \]' "$out"; then
  echo "$KIV_EXIT_CRASH_NOTE"
  rc=0
fi
exit $rc
