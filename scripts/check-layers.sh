#!/usr/bin/env bash
# Refuses an include that runs against the layers. Each engine folder may
# include only itself and the folders its qor2_layer line in
# engine/CMakeLists.txt names; platform/ includes no engine or game folder,
# and the engine never includes the game. Each game folder may include the
# engine, platform/, the folders of its own floor and those of the floors its
# brunchley_layer line in game/CMakeLists.txt names.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A uses=([platform]="")
while read -r folder named; do
  uses[$folder]="$named"
done < <(sed -n 's/^qor2_layer(\([a-z]*\) USES \([a-z ]*[a-z]\).*/\1 \2/p' engine/CMakeLists.txt)

status=0
for dir in engine/*/; do
  folder=$(basename "$dir")
  if [[ -z "${uses[$folder]+named}" ]]; then
    echo "check-layers: engine/$folder has no qor2_layer line in engine/CMakeLists.txt"
    status=1
  fi
done

for folder in "${!uses[@]}"; do
  dir="engine/$folder"
  [[ "$folder" == platform ]] && dir=platform
  allowed=" $folder ${uses[$folder]} "
  while IFS= read -r hit; do
    included=$(sed -E 's/^[^"]*"([^"]*)".*/\1/' <<<"$hit")
    target=$(sed -E 's#^engine/([a-z]+)/.*#\1#; s#^(platform|game)/.*#\1#' <<<"$included")
    if [[ "$allowed" != *" $target "* ]]; then
      echo "check-layers: $(cut -d: -f1,2 <<<"$hit"): $dir may not include $included"
      status=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(engine/[a-z]+|platform|game)/' "$dir" \
             --include='*.cpp' --include='*.h' || true)
done

# The game's floors: "brunchley_layer(floor [FOLDERS folder...] USES floor...)".
declare -A floor_of floor_uses
while read -r floor rest; do
  folders=$(sed -nE 's/.*FOLDERS ([a-z ]*[a-z]).*/\1/p' <<<"$rest" | sed 's/ USES.*//')
  floor_uses[$floor]=$(sed -nE 's/.*USES ([a-z ]*[a-z]).*/\1/p' <<<"$rest")
  for folder in ${folders:-$floor}; do
    floor_of[$folder]=$floor
  done
done < <(sed -n 's/^brunchley_layer(\([a-z]*\)\(.*\))$/\1\2/p' game/CMakeLists.txt)

for dir in game/*/; do
  folder=$(basename "$dir")
  if [[ -z "${floor_of[$folder]+named}" ]]; then
    echo "check-layers: game/$folder has no brunchley_layer line in game/CMakeLists.txt"
    status=1
    continue
  fi
  floor=${floor_of[$folder]}
  allowed=" $floor ${floor_uses[$floor]} "
  while IFS= read -r hit; do
    included=$(sed -E 's/^[^"]*"([^"]*)".*/\1/' <<<"$hit")
    target=${floor_of[$(cut -d/ -f2 <<<"$included")]:-unknown}
    if [[ "$allowed" != *" $target "* ]]; then
      echo "check-layers: $(cut -d: -f1,2 <<<"$hit"): game/$folder may not include $included"
      status=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/' "$dir" --include='*.cpp' --include='*.h' || true)
done
exit $status
