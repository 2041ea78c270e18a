#!/usr/bin/env bash
# The game idling on its splash, once per back end: starts the program under
# Xvfb with private folders, lets it run for 20 seconds and prints the share
# of one core it used and the time from its start to its first frame on
# screen. The copy of the data holds the splash's first picture for longer
# than the run, so that the game idles on it: after the splash the animated
# title would be measured instead. Then, as the peer of the first frame, a
# bare SDL2 program showing the same first picture through SDL's own OpenGL
# renderer (sdl_first_frame, built with the benchmarks beside the program;
# skipped when it is not there). Usage: bench/idle_splash.sh [program]
# (default: build/bin/brunchley).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/bin/brunchley}")
seconds=${IDLE_SECONDS:-20}

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program"
fi

# Bash's own clock and waits: the polling loop starts no processes (not even
# the subshell of a command substitution), which would take processor time
# from the program while it starts. Milliseconds since the epoch in "now".
read_clock() {
  local micro=${EPOCHREALTIME/./}
  now=$((micro / 1000))
}

# Runs the command (in the environment given to the call) for the time
# asked, printing its share of a core and when its first frame reached the
# screen; the folder holds the log and the pipe the polling waits on.
measure() {
  local name=$1 folder=$2
  shift 2
  local log="$folder/log"
  : >"$log"
  mkfifo "$folder/tick"
  local tick
  exec {tick}<>"$folder/tick"
  local now start
  read_clock
  start=$now
  SDL_AUDIODRIVER=dummy "$@" >"$log" 2>&1 &
  local pid=$!
  local first="" firstTicks=0
  while kill -0 "$pid" 2>/dev/null; do
    if [[ -z "$first" && "$(<"$log")" == *"The first frame is on screen."* ]]; then
      read_clock
      first=$((now - start))
      firstTicks=$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo 0)
    fi
    read_clock
    if ((now - start >= seconds * 1000)); then
      break
    fi
    read -r -t 0.002 -u "$tick" || true
  done
  exec {tick}>&-
  local ticks elapsed
  ticks=$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo 0)
  read_clock
  elapsed=$((now - start))
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # On a busy machine the wait for the first frame is mostly waiting for a
  # core; the processor time the program had spent by then is printed too.
  awk -v name="$name" -v ticks="$ticks" -v hertz="$(getconf CLK_TCK)" -v elapsed="$elapsed" -v first="$first" \
    -v firstTicks="$firstTicks" 'BEGIN {
    share = 100 * ticks / hertz / (elapsed / 1000)
    if (first == "")
      printf "%s: %.1f%% of one core over %.0f s; no frame reached the screen\n", name, share, elapsed / 1000
    else
      printf "%s: %.1f%% of one core over %.0f s, first frame on screen %.2f s after the start (%.2f s of processor time)\n",
        name, share, elapsed / 1000, first / 1000, firstTicks / hertz
  }'
}

# One private copy per back end: the program finds the data beside itself.
run_back_end() {
  local name=$1 opengl=$2
  local folder
  folder=$(mktemp -d /tmp/idle-splash-XXXXXX)
  mkdir -p "$folder/bin" "$folder/config" "$folder/share" "$folder/run"
  chmod 700 "$folder/run"
  cp "$program" "$folder/bin/brunchley"
  cp -r "$root/data" "$folder/data"
  sed -i 's/"SPLASH_DISPLAY_TIME" value="[0-9]*"/"SPLASH_DISPLAY_TIME" value="600000"/' "$folder/data/splash/branding.xml"
  if [[ "$opengl" == true ]]; then
    sed -i 's/<Command name="renderer"/<Command name="renderer" win_opengl="true"/' "$folder/data/properties/application.xml"
  fi
  XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/share" XDG_RUNTIME_DIR="$folder/run" \
    measure "$name" "$folder" "$folder/bin/brunchley"
  rm -rf "$folder"
}

run_back_end "software device" false
run_back_end "OpenGL" true
peer="$(dirname "$program")/sdl_first_frame"
if [[ -x "$peer" ]]; then
  folder=$(mktemp -d /tmp/idle-splash-XXXXXX)
  measure "SDL's own OpenGL renderer" "$folder" "$peer" "$root/data/images/splash/sundrimoor.png"
  rm -rf "$folder"
fi
