#!/usr/bin/env bash
# The main job: installs what is missing, builds, starts the stand-in logon and room servers
# with the sample scenario and the lobby under Wine in the virtual desktop on the Xvfb
# display, logs on as "demo" through the logon dialog and saves build/screenshots/main.png,
# then enters the sample's first room with a click on its row in the game list and saves
# build/screenshots/room.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/ci/common.sh"
phase install bash "$root/tools/ci/install.sh"
phase prefix bash "$root/tools/wine/prefix.sh"
phase build bash "$root/tools/ci/build.sh"
. "$root/tools/wine/env.sh"
"$root/tools/wine/session.sh" ensure

bin=$KIV_BUILD_DIR/bin
shot=$KIV_BUILD_DIR/screenshots/main.png
room_shot=$KIV_BUILD_DIR/screenshots/room.png
first_room=测试房
account=demo password=demo123
cd "$bin"

# The driver must sit in the lobby's virtual desktop to see its windows; it answers by
# output only (explorer's exit code is always 0).
drive() { wine explorer /desktop=ci,1280x1024 WinDriver.exe "$@" </dev/null 2>/dev/null | tr -d '\r'; }
# The value of key=... on each line the driver printed (all input is read: an early end
# would break the pipe under pipefail); field gives the first only.
fields() { awk -v k="$1=" '{ for (i = 1; i <= NF; i++) if (index($i, k) == 1) { print substr($i, length(k) + 1); break } }'; }
field() { fields "$1" | awk 'NR == 1'; }

# Ports of the system's choice, so a second demo or a test run elsewhere on this machine
# cannot take them; the lobby is pointed at them through its gate settings.
rm -f demo-standin.ready demo-standin.log
wine StandinServer.exe --scenario 'scenarios\sample.ini' --logon-port 0 --probe-port 0 --room-port 0 \
  --ready demo-standin.ready --log demo-standin.log </dev/null >/dev/null 2>&1 &
server=$!
lobby=
trap 'kill "$server" 2>/dev/null || true' EXIT
trap '[ -n "$lobby" ] && kill "$lobby" 2>/dev/null; wineserver -k 2>/dev/null; exit 130' INT TERM
for _ in $(seq 150); do [ -s demo-standin.ready ] && break; sleep 0.2; done
[ -s demo-standin.ready ] || { echo "the stand-in server did not start" >&2; exit 1; }
logon_port=$(tr -d '\r' <demo-standin.ready | sed -n 's/^logon=//p')
probe_port=$(tr -d '\r' <demo-standin.ready | sed -n 's/^probe=//p')
echo "stand-in logon server on 127.0.0.1:$logon_port (probe $probe_port), log $bin/demo-standin.log"

gate='HKCU\Software\VxGamePlatform\Option\Gate'
wine reg add "$gate" /v LogonGate0 /t REG_SZ /d 127.0.0.1 /f </dev/null >/dev/null 2>&1
wine reg add "$gate" /v LogonGate1 /t REG_SZ /d 127.0.0.1 /f </dev/null >/dev/null 2>&1
wine reg add "$gate" /v LogonPort /t REG_DWORD /d "$logon_port" /f </dev/null >/dev/null 2>&1
wine reg add "$gate" /v ProbePort /t REG_DWORD /d "$probe_port" /f </dev/null >/dev/null 2>&1

"$root/tools/run.sh" --desktop Foyer.exe &
lobby=$!
# The lobby's start must make the desktop: a driver call that made it would host it and
# never return.
for _ in $(seq 150); do
  xwininfo -display "$DISPLAY" -root -tree 2>/dev/null | grep -q '"ci - Wine desktop"' && break
  sleep 0.2
done

# The logon dialog is the lobby's dialog that holds the account box (1057).
logged_on=
pid=$(drive wait --class VxFoyer --timeout 40000 | field pid)
dialog=
deadline=$((SECONDS + 30))
while [ -n "$pid" ] && [ -z "$dialog" ] && [ $SECONDS -lt $deadline ]; do
  for h in $(drive list --class '#32770' --pid "$pid" --visible | fields hwnd); do
    [ -n "$(drive find --window "$h" --id 1057)" ] && dialog=$h && break
  done
  [ -n "$dialog" ] || sleep 0.5
done
if [ -n "$dialog" ]; then
  password_box=$(drive find --window "$dialog" --id 1059 | field hwnd)
  drive settext --window "$dialog" --id 1057 --value "$account"
  drive type --window "$password_box" --id 200 --value "$password"
  drive click --window "$dialog" --id 1
  # The frame shows itself once the logon is complete (lobby event 1).
  [ -n "$(drive wait --class VxFoyer --pid "$pid" --visible --timeout 30000)" ] && logged_on=1
fi
if [ -n "$logged_on" ]; then
  echo "logged on as $account"
  sleep 3 # the tree fills and the first online counts come in
else
  echo "not logged on (no logon dialog, or the logon did not complete); see $bin/demo-standin.log" >&2
fi
"$root/tools/screenshot.sh" "$shot" >/dev/null && echo "screenshot: $shot"

# The room: its row in the game list (id 300) takes a click; the room's view titles itself
# "所在房间 ..." and shows once the room server has logged it on.
if [ -n "$logged_on" ]; then
  frame=$(drive wait --class VxFoyer --pid "$pid" --visible | field hwnd)
  tree=$(drive find --window "$frame" --id 300 | field hwnd)
  room=
  clicked=
  [ -n "$tree" ] && clicked=$(wine explorer /desktop=ci,1280x1024 WinDriver.exe tree --window "$tree" \
    --text "$first_room" --click --timeout 15000 </dev/null 2>&1 | tr -d '\r' | grep -v ':err:' || true)
  echo "room row: $clicked"
  if [ -n "$clicked" ] && ! echo "$clicked" | grep -q '^WinDriver:'; then
    deadline=$((SECONDS + 30))
    while [ -z "$room" ] && [ $SECONDS -lt $deadline ]; do
      room=$(drive list --window "$frame" | awk '/visible=1/ && index($0, "text=\"所在房间")' | fields hwnd | awk 'NR == 1')
      [ -n "$room" ] || sleep 0.5
    done
  fi
  if [ -n "$room" ]; then
    echo "entered the room $first_room"
    sleep 3 # the room's timed events: players come, sit and leave
    "$root/tools/screenshot.sh" "$room_shot" >/dev/null && echo "screenshot: $room_shot"
  else
    echo "the room $first_room did not open; see $bin/demo-standin.log" >&2
  fi
fi
echo "running on DISPLAY=$DISPLAY; close the lobby or press Ctrl-C to end"
wait "$lobby" || true
