#!/usr/bin/env bash
# Fails when clang-format (the root .clang-format) would change one of our
# C++ files; names each such file.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -co --exclude-standard '*.cpp' '*.h')
else
  mapfile -t files < <(find bench engine game platform tests tools -name '*.cpp' -o -name '*.h')
fi
existing=()
for file in "${files[@]}"; do
  [[ -f "$file" ]] && existing+=("$file")
done
if ! clang-format --dry-run --Werror "${existing[@]}" 2>/tmp/check-format-$$.log; then
  echo "check-format: clang-format would change these files (run clang-format -i on them):"
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' /tmp/check-format-$$.log | cut -d: -f1 | sort -u | sed 's/^/  /'
  rm -f /tmp/check-format-$$.log
  exit 1
fi
rm -f /tmp/check-format-$$.log
