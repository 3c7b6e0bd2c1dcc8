#!/usr/bin/env bash
# screenshot.sh <out.png> [window title]: saves the whole display, or the one top-level
# window with that title, as PNG.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/wine/env.sh"
[ $# -ge 1 ] || { echo "usage: $0 out.png [window title]" >&2; exit 2; }
out=$1; title=${2:-}
mkdir -p "$(dirname "$out")"
if [ -z "$title" ]; then
  import -display "$DISPLAY" -window root "$out"
else
  id=$(xwininfo -display "$DISPLAY" -root -tree | grep -F "\"$title\"" | head -n1 | awk '{print $1}')
  [ -n "$id" ] || { echo "no window titled \"$title\" on $DISPLAY" >&2; exit 1; }
  import -display "$DISPLAY" -window "$id" "$out"
fi
echo "$out"
