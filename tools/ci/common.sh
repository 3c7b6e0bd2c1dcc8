# Phase timing for the top-level scripts.
KIV_T0=$(date +%s)
phase() {
  local name=$1; shift
  local t=$(date +%s)
  echo "== $name"
  "$@"
  echo "== $name: $(( $(date +%s) - t )) s (total $(( $(date +%s) - KIV_T0 )) s)"
}
