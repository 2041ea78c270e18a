#!/usr/bin/env bash
# Compiles every source file of the project with clang, the compiler of the
# fuzz build (tests/fuzz/CMakeLists.txt), so that code only GCC accepts is
# caught before that build breaks. Object files only, warnings off: nothing
# is linked or run, and the build folder keeps the objects, so a later check
# recompiles only what changed. Arguments go to ninja (-j4).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-clang
if [[ ! -f $build/build.ninja ]]; then
  CC=clang CXX=clang++ cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_FLAGS=-w -DCMAKE_CXX_FLAGS=-w >/dev/null
fi
mapfile -t objects < <(ninja -C $build -t targets all | sed -n 's/^\(.*\.o\): .*/\1/p')
if ! ninja -C $build --quiet "$@" "${objects[@]}"; then
  echo "check-clang: the files above do not compile with clang"
  exit 1
fi
