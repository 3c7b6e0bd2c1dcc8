#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Wine in Xvfb: window
# tests side by side in display slots of their own (tools/wine/slots.sh), the others on the
# shared display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/ci/common.sh"
phase install bash "$root/tools/ci/install.sh"
phase prefix bash "$root/tools/wine/prefix.sh" --fresh
phase build bash "$root/tools/ci/build.sh"
. "$root/tools/wine/env.sh"

# The shared display's stop ends the slots too.
stop_displays() { "$root/tools/wine/session.sh" stop >/dev/null 2>&1 || true; }
trap stop_displays EXIT
start_displays() {
  "$root/tools/wine/session.sh" start
  "$root/tools/wine/slots.sh" start
}

# "<number>|<seconds>|<outcome>|<name>" for each result line of a ctest run's output.
results() {
  sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#([0-9]+): (.*[^ .]) \.+ *(\*\*\*)?([^*].*[^ ]) +([0-9.]+) sec$/\1|\5|\4|\2/p' "$1"
}

# The "<number>:<name>" lines of the first file whose number is (with "in") or is not (with
# "out") among the numbers the second file's lines start with.
pick() {
  awk -F: -v want="$1" 'FILENAME == ARGV[1] { n[$1] = 1; next }
                        (want == "in") == ($1 in n)' "$3" "$2"
}

run_tests() {
  local runs=$KIV_BUILD_DIR/Testing/kiv failed=$KIV_BUILD_DIR/Testing/Temporary/LastTestsFailed.log
  rm -rf "$runs"; mkdir -p "$runs"
  cd "$KIV_BUILD_DIR"
  # CTest's own list of the tests that failed is the record; it keeps an earlier run's list
  # when every test passes.
  rm -f "$failed"
  ctest --output-on-failure -j"$(nproc)" --timeout 300 2>&1 | tee "$runs/first.log" || true
  cp Testing/Temporary/LastTest.log "$runs/first-full.log" 2>/dev/null || true
  local total
  total=$(ctest -N | sed -n 's/^Total Tests: //p')
  [ -f "$failed" ] && cp "$failed" "$runs/failed-first.txt" || : >"$runs/failed-first.txt"

  # A window test can miss a frame on a loaded display now and then: those, and only those,
  # get a second run; any other failure stands.
  ctest -N -L '^screen$' | sed -nE 's/^ *Test +#([0-9]+): (.*)$/\1:\2/p' >"$runs/screen.txt"
  pick in "$runs/failed-first.txt" "$runs/screen.txt" >"$runs/again.txt"
  pick out "$runs/failed-first.txt" "$runs/screen.txt" >"$runs/failed.txt"
  : >"$runs/failed-second.txt"
  if [ -s "$runs/again.txt" ]; then
    echo "== second run of the window tests that failed:"
    cp "$runs/again.txt" "$failed"
    local again_rc=0
    ctest --rerun-failed --output-on-failure -j"$(nproc)" --timeout 300 2>&1 | tee "$runs/second.log" || again_rc=$?
    cp Testing/Temporary/LastTest.log "$runs/second-full.log" 2>/dev/null || true
    [ "$again_rc" -eq 0 ] || cp "$failed" "$runs/failed-second.txt"
    cat "$runs/failed-second.txt" >>"$runs/failed.txt"
  fi

  echo "== slowest tests:"
  results "$runs/first.log" | sort -t'|' -k2,2 -rn | head -15 | awk -F'|' '{ printf "  %7.2f s  %s\n", $2, $4 }'
  local flaky
  flaky=$(pick out "$runs/again.txt" "$runs/failed-second.txt")
  if [ -n "$flaky" ]; then
    echo "== passed only on their second run:"
    printf '%s\n' "$flaky" | sed 's/^[0-9]*:/  /'
  fi
  local crashed
  crashed=$(cat "$runs"/*-full.log 2>/dev/null | tr -d '\r' |
            awk -v note="$KIV_EXIT_CRASH_NOTE" '/^[0-9]+\/[0-9]+ Testing: / { sub(/^[0-9]+\/[0-9]+ Testing: /, ""); name = $0 }
                                                 $0 == note { print "  " name }')
  if [ -n "$crashed" ]; then
    echo "== passed, but Wine died taking the program down afterwards:"
    printf '%s\n' "$crashed"
  fi
  local nfailed nskipped rc=0
  nfailed=$(grep -c . "$runs/failed.txt" || true)
  if [ "$nfailed" -gt 0 ]; then
    echo "== failed:"
    sed 's/^[0-9]*:/  /' "$runs/failed.txt"
    rc=1
  fi
  # Disabled or skipped: in CTest's list of those that did not run.
  nskipped=$(grep -cE '^[[:space:]]+[0-9]+ - .* \((Disabled|Skipped)\)$' "$runs/first.log" || true)
  [ "${total:-0}" -gt 0 ] || { echo "no test ran" >&2; rc=1; }
  echo "tests: $(( ${total:-0} - nfailed - nskipped )) passed, $nfailed failed, $nskipped skipped"
  return $rc
}

rc=0
phase displays start_displays || rc=$?
[ $rc -ne 0 ] || phase tests run_tests || rc=$?
stop_displays
phase_summary
exit $rc
