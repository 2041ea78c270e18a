#!/usr/bin/env bash
# Plays the real program as a player would, through X input events only:
# the introductory day (yes to the first question, a typed name, the guest's
# coffee made, brought and paid for at the register), restaurant 0's first day, the map by the pause menu,
# and the first day again from the map's Begin. Fails when the program ends
# before it is told to, or when a screen does not come.
#
# Usage: first-days.sh PROGRAM [FOLDER]   (with DISPLAY set, e.g. under xvfb-run)
# On a failure the screen goes to FOLDER/first-days-failed.png (default: the
# current folder).
# The screens are found by the colours of their buttons in the sample art,
# at the game's own 800x600 window coordinates.
set -euo pipefail
program=$(realpath "$1")
shots=$(realpath "${2:-.}")
work=$(mktemp -d)
trap 'kill -KILL "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -m 700 "$work/data" "$work/config" "$work/runtime"

SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
  XDG_RUNTIME_DIR="$work/runtime" "$program" >"$work/log" 2>&1 &
pid=$!

fail() {
  echo "first days: $*" >&2
  import -window root "$shots/first-days-failed.png" 2>/dev/null &&
    echo "the screen: $shots/first-days-failed.png" >&2
  echo "--- the program's log:" >&2
  tail -n 40 "$work/log" >&2
  exit 1
}

alive() {
  kill -0 "$pid" 2>/dev/null && return 0
  local status=0
  wait "$pid" || status=$?
  fail "the program ended by itself with status $status"
}

window=""
for _ in $(seq 600); do
  alive
  window=$(xdotool search --name '^Brunchley$' 2>/dev/null | head -n 1 || true)
  [[ -n "$window" ]] && break
  sleep 0.1
done
[[ -n "$window" ]] || fail "no window"

# Where the window's top left corner is on the screen, as X and Y.
place() {
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) || return 1
  eval "$(grep -E '^[XY]=[0-9]+$' <<<"$geometry")"
}

# The colour at a point of the window, as "R G B". Read from the screen, not
# the window: asking a window that has just gone away would hang.
colour() {
  local X Y
  place || return 1
  timeout 10 import -window root -crop "1x1+$((X + $1))+$((Y + $2))" +repage -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | head -n 1
}

# Whether the point shows a button of the kind.
shows() {
  local r g b
  read -r r g b < <(colour "$2" "$3") || return 1
  case "$1" in
    green) ((g > r + 40 && g > b + 20)) ;;
    orange) ((r > 200 && g > 120 && g < 200 && b < 100)) ;;
    blue) ((b > r + 60 && b > g + 20)) ;;
    brown) ((r > 110 && r < 180 && g > 60 && g < 120 && b < 80)) ;;
    grey) ((r > 120 && r < 200 && r - g < 8 && g - r < 8 && g - b < 8 && b - g < 8)) ;;
  esac
}

# A click as a hand gives it: the pointer comes to the point first, so that
# the game sees what is under it before the button goes down.
click() {
  local X Y
  place || return 0
  xdotool mousemove $((X + $1 - 3)) $((Y + $2 - 3))
  sleep 0.1
  xdotool mousemove $((X + $1)) $((Y + $2))
  sleep 0.2
  xdotool click 1
}

# Waits up to $1 seconds for the command to succeed, trying again every half second.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  while ((SECONDS < deadline)); do
    alive
    "$@" && return 0
    sleep 0.5
  done
  fail "no $what after $seconds s"
}

# The introductory day: the first question, the name, then the guest at the
# counter: the coffee on its machine, the guest, the register. A click the
# day is not ready for is let go, so the round is tried until it took.
wait_for 120 "first question" shows green 50 300
click 90 305
wait_for 30 "name question" shows grey 160 300
xdotool type --delay 100 Smoke
xdotool key Return
# A hint's blue OK, where it stands: over the first table's lessons, or in
# the middle of the screen (the day's goal). Prints the point to click.
hint_ok() {
  { shows blue 398 336 && shows blue 476 330 && echo "437 336"; } ||
    { shows blue 370 395 && shows blue 430 395 && echo "400 395"; }
}
hint() { hint_ok >/dev/null; }
# A career day shows its brown pause button, or a hint's blue OK over it.
career_day() { shows brown 703 575 || hint; }
serve_the_guest() {
  click 655 88
  sleep 4
  click 584 245
  sleep 4
  click 725 242
  sleep 1.5
  career_day
}
wait_for 180 "restaurant 0's first day after the introductory day" serve_the_guest

# The map through the pause menu: a hint that opens meanwhile is closed.
to_the_map() {
  local x y
  if read -r x y < <(hint_ok); then
    click "$x" "$y"
    sleep 1
  fi
  click 745 575
  sleep 1.5
  shows orange 310 370 || return 1
  click 400 370
  sleep 1.5
  shows green 295 342 || return 1
  click 340 342
  sleep 3
  shows green 104 565
}
wait_for 120 "map after the pause menu's Map" to_the_map

# Begin builds the first day again.
begin() {
  click 165 565
  sleep 3
  career_day
}
wait_for 60 "first day from the map's Begin" begin
sleep 10
alive

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "the program ended with status $status after the stop request"
# The profile lives in the player index, written at the end.
find "$work/data" -name "players.plrs*" | grep -q . || fail "no player index was saved"
echo "first days: played"
