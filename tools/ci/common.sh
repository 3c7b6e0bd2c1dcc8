# Phase timing for the top-level scripts; a phase answers with its command's status.
KIV_T0=$(date +%s)
phase() {
  local name=$1; shift
  local t rc=0
  t=$(date +%s)
  echo "== $name"
  "$@" || rc=$?
  echo "== $name: $(( $(date +%s) - t )) s (total $(( $(date +%s) - KIV_T0 )) s)${rc:+$( [ "$rc" = 0 ] || echo ", failed ($rc)")}"
  return $rc
}
