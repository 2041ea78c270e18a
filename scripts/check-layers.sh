#!/usr/bin/env bash
# Refuses an include that runs against the layers. Each engine folder may
# include only itself and the folders its qor2_layer line in
# engine/CMakeLists.txt names; platform/ includes no engine or game folder,
# and the engine never includes the game. Each game folder is a floor: it may
# include the engine, platform/, itself and the floors its brunchley_layer
# line in game/CMakeLists.txt names. One scan reads every include line,
# quoted or in angle brackets.
set -euo pipefail
cd "$(dirname "$0")/.."

# "folder used-folder..." per layer line.
engine_rules=$(sed -n 's/^qor2_layer(\([a-z]*\) USES \([a-z ]*[a-z]\).*/\1 \2/p' engine/CMakeLists.txt)
game_rules=$(sed -n 's/^brunchley_layer(\([a-z]*\)\( USES \([a-z ]*[a-z]\)\)\{0,1\})$/\1 \3/p' game/CMakeLists.txt)
engine_dirs=$(cd engine && printf '%s ' */)
game_dirs=$(cd game && printf '%s ' */)

{ grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](engine/[a-z]+|platform|game)/' engine platform game \
    --include='*.cpp' --include='*.h' || true; } \
  | awk -v engine_rules="$engine_rules" -v game_rules="$game_rules" \
        -v engine_dirs="$engine_dirs" -v game_dirs="$game_dirs" '
function read_rules(text, allowed, known,    lines, words, i, n) {
  n = split(text, lines, "\n")
  for (i = 1; i <= n; i++) {
    if (split(lines[i], words, " ") == 0)
      continue
    allowed[words[1]] = " " lines[i] " "
    known[words[1]] = 1
  }
}
function check_dirs(text, known, area, line,    dirs, i) {
  split(text, dirs, " ")
  for (i in dirs) {
    sub("/$", "", dirs[i])
    if (!(dirs[i] in known)) {
      print "check-layers: " area "/" dirs[i] " has no " line " line in " area "/CMakeLists.txt"
      status = 1
    }
  }
}
function refuse(where, dir, included) {
  print "check-layers: " where ": " dir " may not include " included
  status = 1
}
BEGIN {
  read_rules(engine_rules, engine_allowed, engine_known)
  engine_allowed["platform"] = " platform "
  engine_known["platform"] = 1
  read_rules(game_rules, game_allowed, game_known)
  check_dirs(engine_dirs, engine_known, "engine", "qor2_layer")
  check_dirs(game_dirs, game_known, "game", "brunchley_layer")
}
{
  # path:line:text; the included path follows the first quote or bracket.
  split($0, parts, ":")
  where = parts[1] ":" parts[2]
  included = $0
  sub(/^[^"<]*["<]/, "", included)
  sub(/[">].*/, "", included)
  n = split(parts[1], path, "/")
  if (path[1] == "platform") {
    folder = "platform"
    dir = "platform"
  } else if (n > 2) {
    folder = path[2]
    dir = path[1] "/" folder
  } else {
    next
  }
  split(included, target, "/")
  if (path[1] == "game") {
    # The game may include the engine and platform/ everywhere.
    if (target[1] != "game" || !(folder in game_known))
      next
    used = (target[2] in game_known) ? target[2] : "unknown"
    if (index(game_allowed[folder], " " used " ") == 0)
      refuse(where, dir, included)
    next
  }
  if (!(folder in engine_known))
    next
  used = target[1] == "engine" ? target[2] : target[1]
  if (index(engine_allowed[folder], " " used " ") == 0)
    refuse(where, dir, included)
}
END { exit status }
'
