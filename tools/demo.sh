#!/usr/bin/env bash
# The main job: installs what is missing, builds, starts the stand-in logon and room servers
# with the sample scenario and the lobby under Wine in the virtual desktop on the Xvfb
# display, logs on as "demo" through the logon dialog and saves build/screenshots/main.png,
# then enters the sample's first room with a click on its row in the game list and saves
# build/screenshots/room.png. With --hornpool it then enters the sample's Hornpool room, sits
# down at the table of its three players without a link, plays a round in Hornpool.exe
# against the stand-in's table host and saves build/screenshots/hornpool-deal.png and
# hornpool-result.png. With --hornduel and --hornquad it does the same in the sample's
# Hornduel and Hornquad rooms (a pass on the own call turn, a stake, the open) and saves
# hornduel-deal.png, hornduel-result.png, hornquad-deal.png and hornquad-result.png; the
# options go together, played in that order.
set -euo pipefail
hornpool= hornduel= hornquad=
for arg in "$@"; do
  case $arg in
    --hornpool) hornpool=1 ;;
    --hornduel) hornduel=1 ;;
    --hornquad) hornquad=1 ;;
    *) echo "usage: $0 [--hornpool] [--hornduel] [--hornquad]" >&2; exit 2 ;;
  esac
done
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

# Hornpool: the first room closed, the Hornpool room's row, then a click on chair 0 of
# table 0 in the room's table grid (101); the room starts Hornpool.exe, whose drawn start
# and open buttons take clicks on its view (201). The host's log lines tell what the
# client did.
hornpool_room=通比牛牛房
hornpool_deal=$KIV_BUILD_DIR/screenshots/hornpool-deal.png
hornpool_result=$KIV_BUILD_DIR/screenshots/hornpool-result.png
logged() { tr -d '\r' <demo-standin.log | grep -c -- "$1" || true; }
# Posted button presses at x,y of a window's client area, until the log has more lines of $4.
press_until() {
  local before tries=0
  before=$(logged "$4")
  while [ "$(logged "$4")" -le "$before" ] && [ $tries -lt 40 ]; do
    drive post --window "$1" --msg 0x201 --wparam 1 --lparam $(($3 * 65536 + $2)) >/dev/null
    drive post --window "$1" --msg 0x202 --wparam 0 --lparam $(($3 * 65536 + $2)) >/dev/null
    sleep 0.5
    tries=$((tries + 1))
  done
  [ "$(logged "$4")" -gt "$before" ]
}
wait_logged() { # pattern, count, seconds
  local deadline=$((SECONDS + $3))
  while [ "$(logged "$1")" -lt "$2" ] && [ $SECONDS -lt $deadline ]; do sleep 0.3; done
  [ "$(logged "$1")" -ge "$2" ]
}
# The room now open is closed with its quit button (1045), one room at a time, and the row
# of the next one clicked; current_room is its view (titled "所在房间 ... <name>") once
# shown, else empty.
current_room=${room:-}
enter_room() {
  local name=$1 next= deadline
  if [ -n "$current_room" ]; then
    drive click --window "$current_room" --id 1045 >/dev/null
    drive gone --window "$current_room" --timeout 10000 >/dev/null
    current_room=
  fi
  # Opening a game in the tree may bring more of its rooms, which moves the row: it is
  # clicked once two looks half a second apart find it in the same place.
  local row= last=
  for _ in $(seq 20); do
    row=$(wine explorer /desktop=ci,1280x1024 WinDriver.exe tree --window "$tree" \
      --text "$name" --timeout 15000 </dev/null 2>/dev/null | tr -d '\r' | tail -n 1)
    [ -n "$row" ] && [ "$row" = "$last" ] && break
    last=$row
    sleep 0.5
  done
  wine explorer /desktop=ci,1280x1024 WinDriver.exe tree --window "$tree" \
    --text "$name" --click --timeout 15000 </dev/null >/dev/null 2>&1 || true
  deadline=$((SECONDS + 30))
  while [ -z "$next" ] && [ $SECONDS -lt $deadline ]; do
    next=$(drive list --window "$frame" |
      awk -v r="$name" '/visible=1/ && index($0, "text=\"所在房间") && index($0, r)' |
      fields hwnd | awk 'NR == 1')
    [ -n "$next" ] || sleep 0.5
  done
  current_room=$next
}
# A click on chair 0 of table 0 in the room's table grid (101): cells of the folder's size
# centred across the grid's client area, which loses the 16-pixel scroll bar when the
# room's 10 tables do not fit its height; the chair's box centre at x,y of the cell. Then
# the started program's window titled $1.
sit_and_find() { # room, cell width, cell height, chair x, chair y, title
  local grid rect width height columns origin
  grid=$(drive find --window "$1" --id 101 | field hwnd)
  [ -n "$grid" ] || return 0
  rect=$(drive rect --window "$grid" | tail -n 1)
  width=$(echo "$rect" | awk -F, '{ print $3 - $1 }')
  height=$(echo "$rect" | awk -F, '{ print $4 - $2 }')
  columns=$((width / $2))
  [ $(( (10 + columns - 1) / columns * $3 )) -gt "$height" ] && width=$((width - 16))
  origin=$(( (width - (width / $2) * $2) / 2 ))
  drive post --window "$grid" --msg 0x201 --wparam 1 --lparam $(($5 * 65536 + origin + $4)) >/dev/null
  drive post --window "$grid" --msg 0x202 --wparam 0 --lparam $(($5 * 65536 + origin + $4)) >/dev/null
  drive wait --title "$6" --part --visible --timeout 30000 | field hwnd
}

# A game's frame closed with its close button (102) when another room follows: the user
# stands up, and the room can be left.
close_game() { # window, the options of the games still to play
  [ -n "$2" ] || return 0
  drive click --window "$1" --id 102 >/dev/null
  drive gone --window "$1" --timeout 10000 >/dev/null
}

# Hornpool: the Hornpool room, chair 0 of table 0 (cells of 292 x 292, the chair's box at
# 76,69); the room starts Hornpool.exe, whose drawn start and open buttons take clicks on
# its view (201).
if [ -n "$hornpool" ] && [ -n "${room:-}" ]; then
  enter_room "$hornpool_room"
  hroom=$current_room
  game=
  if [ -n "$hroom" ]; then
    echo "entered the room $hornpool_room"
    game=$(sit_and_find "$hroom" 292 292 102 95 Hornpool)
  fi
  view=
  [ -n "$game" ] && wait_logged "hornpool 0 scene" 1 20 && view=$(drive find --window "$game" --id 201 | field hwnd)
  if [ -n "$view" ]; then
    echo "Hornpool.exe started"
    view_rect=$(drive rect --window "$view" | tail -n 1)
    vw=$(echo "$view_rect" | awk -F, '{ print $3 - $1 }')
    vh=$(echo "$view_rect" | awk -F, '{ print $4 - $2 }')
    # The start and open buttons: 150 right of the own seat's plate centre, 50 above it.
    bx=$((vw / 2 + 185)) by=$((vh - 128))
    if press_until "$view" "$bx" "$by" "hornpool 0 ready 10001" && wait_logged "hornpool 0 deal" 1 30; then
      sleep 3 # the deal animation places the cards
      "$root/tools/screenshot.sh" "$hornpool_deal" >/dev/null && echo "screenshot: $hornpool_deal"
      press_until "$view" "$bx" "$by" "hornpool 0 open 0 " || true # else the client opens by itself
      if wait_logged "hornpool 0 end" 1 30; then
        sleep 1 # the client shows every hand and the result
        "$root/tools/screenshot.sh" "$hornpool_result" >/dev/null && echo "screenshot: $hornpool_result"
      fi
    fi
    [ -s "$hornpool_result" ] || echo "the Hornpool round did not finish; see $bin/demo-standin.log" >&2
    close_game "$game" "$hornduel$hornquad"
  else
    echo "Hornpool.exe did not start in the room $hornpool_room; see $bin/demo-standin.log" >&2
  fi
fi

# The banker-calling games: their buttons are child windows of the view (201) with the
# game's ids (100 start, 119 pass, 114 the stake of half the most, 111 open), pressed in
# their middle until the host's log has what the press stands for.
press_button() { # view, id, log pattern
  local button rect
  button=$(drive find --window "$1" --id "$2" | field hwnd)
  [ -n "$button" ] || return 1
  rect=$(drive rect --window "$button" | tail -n 1)
  press_until "$button" "$(echo "$rect" | awk -F, '{ print int(($3 - $1) / 2) }')" \
    "$(echo "$rect" | awk -F, '{ print int(($4 - $2) / 2) }')" "$3"
}
bull_round() { # game, room name, cell width, cell height, chair x, chair y, the options of the games still to play
  local game=$1 name=$2 broom window view
  local deal_shot=$KIV_BUILD_DIR/screenshots/${game,,}-deal.png
  local result_shot=$KIV_BUILD_DIR/screenshots/${game,,}-result.png
  local host="${game,,} 0"
  rm -f "$deal_shot" "$result_shot"
  enter_room "$name"
  broom=$current_room
  window=
  if [ -n "$broom" ]; then
    echo "entered the room $name"
    window=$(sit_and_find "$broom" "$3" "$4" "$5" "$6" "$game")
  fi
  view=
  [ -n "$window" ] && wait_logged "$host scene" 1 20 && view=$(drive find --window "$window" --id 201 | field hwnd)
  if [ -z "$view" ]; then
    echo "$game.exe did not start in the room $name; see $bin/demo-standin.log" >&2
    return 0
  fi
  echo "$game.exe started"
  if press_button "$view" 100 "$host ready 10001" && wait_logged "$host start " 1 30; then
    # The own call turn, if it comes before a banker is found: a pass.
    local deadline=$((SECONDS + 30))
    while [ "$(logged "$host banker ")" -lt 1 ] && [ "$(logged "$host turn 0")" -lt 1 ] &&
      [ $SECONDS -lt $deadline ]; do sleep 0.3; done
    [ "$(logged "$host turn 0")" -ge 1 ] && { press_button "$view" 119 "$host call 0 " || true; }
    wait_logged "$host max " 1 30 && { press_button "$view" 114 "$host stake 0 " || true; }
    if wait_logged "$host deal" 1 40; then
      sleep 3 # the cards are placed
      "$root/tools/screenshot.sh" "$deal_shot" >/dev/null && echo "screenshot: $deal_shot"
      press_button "$view" 111 "$host open 0 " || true # else the client opens by itself
      if wait_logged "$host end" 1 40; then
        sleep 1 # the client shows every hand and the result
        "$root/tools/screenshot.sh" "$result_shot" >/dev/null && echo "screenshot: $result_shot"
      fi
    fi
  fi
  [ -s "$result_shot" ] || echo "the $game round did not finish; see $bin/demo-standin.log" >&2
  close_game "$window" "$7"
}
# Hornduel's cells are 220 x 152 with chair 0's box at 15,72; Hornquad's 220 x 292 with it at 84,69
# (52 x 52 boxes).
if [ -n "$hornduel" ] && [ -n "${room:-}" ]; then
  bull_round Hornduel 二人牛牛房 220 152 41 98 "$hornquad"
fi
if [ -n "$hornquad" ] && [ -n "${room:-}" ]; then
  bull_round Hornquad 四人牛牛房 220 292 110 95 ""
fi
echo "running on DISPLAY=$DISPLAY; close the lobby or press Ctrl-C to end"
wait "$lobby" || true
