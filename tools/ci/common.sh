# Phase timing for the top-level scripts; a phase answers with its command's status.
KIV_T0=$(date +%s)
KIV_PHASES=()
phase() {
  local name=$1; shift
  local t rc=0
  t=$(date +%s)
  echo "== $name"
  "$@" || rc=$?
  local took=$(( $(date +%s) - t ))
  KIV_PHASES+=("$name $took s")
  echo "== $name: $took s (total $(( $(date +%s) - KIV_T0 )) s)${rc:+$( [ "$rc" = 0 ] || echo ", failed ($rc)")}"
  return $rc
}
# One line with every phase's time, for the end of a run.
phase_summary() {
  local line= p
  for p in "${KIV_PHASES[@]}"; do line+="${line:+, }$p"; done
  echo "== phases: $line; total $(( $(date +%s) - KIV_T0 )) s"
}
