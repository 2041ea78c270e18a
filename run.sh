#!/usr/bin/env bash
# Installs what is missing, builds a release and starts the game on data/.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRUNCHLEY_TESTS=OFF >/dev/null
cmake --build build
exec build/bin/brunchley
