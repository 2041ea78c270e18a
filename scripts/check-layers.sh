#!/usr/bin/env bash
# Refuses an include that runs against the engine's layers: each engine
# folder may include only itself and the folders its qor2_layer line in
# engine/CMakeLists.txt names; platform/ includes no engine or game folder,
# and the engine never includes the game.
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
exit $status
