#!/usr/bin/env bash
# How soon the game ends once its display is gone: starts the program on an
# X server of its own with private folders, takes the server away a moment
# after the first frame is on screen and prints the time from then to the
# program's end (the goal is within a second), once per round.
# Usage: bench/display_loss.sh [program] (default: build/bin/brunchley);
# ROUNDS=N sets the number of rounds (5).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/bin/brunchley}")
rounds=${ROUNDS:-5}

now_ms() {
  echo $(($(date +%s%N) / 1000000))
}

# The program finds the data beside itself.
folder=$(mktemp -d /tmp/display-loss-XXXXXX)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/bin"
cp "$program" "$folder/bin/brunchley"
cp -r "$root/data" "$folder/data"

one_round() {
  rm -rf "$folder/config" "$folder/share" "$folder/run"
  mkdir -p "$folder/config" "$folder/share" "$folder/run"
  chmod 700 "$folder/run"
  local log="$folder/log" displayFile="$folder/display"
  : >"$displayFile"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$displayFile" 2>/dev/null &
  local server=$!
  local waited=0
  until [[ -s "$displayFile" ]]; do
    sleep 0.01
    if ((++waited > 1000)); then
      echo "Xvfb did not start" >&2
      return 1
    fi
  done
  local display
  display=$(head -n 1 "$displayFile")
  until [[ -S "/tmp/.X11-unix/X$display" ]]; do
    sleep 0.01
  done
  DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$folder/config" \
    XDG_DATA_HOME="$folder/share" XDG_RUNTIME_DIR="$folder/run" "$folder/bin/brunchley" >"$log" 2>&1 &
  local game=$!
  until grep -qs "The first frame is on screen." "$log"; do
    if ! kill -0 "$game" 2>/dev/null; then
      echo "the program ended before its first frame:" >&2
      cat "$log" >&2
      kill "$server"
      return 1
    fi
    sleep 0.01
  done
  # A few frames of the main loop.
  sleep 0.3
  kill -9 "$server"
  wait "$server" 2>/dev/null || true
  local lost status=0
  lost=$(now_ms)
  wait "$game" || status=$?
  echo "display lost to the program's end: $(($(now_ms) - lost)) ms (exit status $status)"
  # 3 is the status of a lost display.
  if ((status != 3)); then
    tail -n 20 "$log" >&2
  fi
}

for ((round = 0; round < rounds; ++round)); do
  one_round
done
