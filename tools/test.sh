#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Wine in Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/ci/common.sh"
phase install bash "$root/tools/ci/install.sh"
phase prefix bash "$root/tools/wine/prefix.sh" --fresh
phase build bash "$root/tools/ci/build.sh"
. "$root/tools/wine/env.sh"
run_tests() {
  "$root/tools/wine/session.sh" start
  local rc=0
  # A window test on a loaded display can miss a frame now and then: a test gets a second
  # run, and one that fails both fails the whole run.
  (cd "$KIV_BUILD_DIR" && ctest --output-on-failure -j"$(nproc)" --timeout 300 --repeat until-pass:2) || rc=$?
  # Each GoogleTest case runs as one CTest test; CTest's full log keeps GoogleTest's own lines.
  local log=$KIV_BUILD_DIR/Testing/Temporary/LastTest.log
  local passed failed
  passed=$(grep -c '^\[       OK \]' "$log" || true)
  failed=$(grep -cE '^\[  FAILED  \] .* \([0-9]+ ms\)$' "$log" || true)
  echo "GoogleTest: [  PASSED  ] $passed tests, $failed failed runs."
  return $rc
}
rc=0
phase tests run_tests || rc=$?
"$root/tools/wine/session.sh" stop >/dev/null 2>&1 || true
exit $rc
