#!/usr/bin/env bash
# Installs what is missing, checks the formatting and the engine's layers,
# builds with the sanitizers (a warning in our own code fails the build) and
# runs every test. Tests that need a display run under Xvfb with Mesa's
# software OpenGL.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/check-format.sh
./scripts/check-layers.sh
./scripts/check-clang.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRUNCHLEY_SANITIZE=ON -DBRUNCHLEY_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-test

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LP_NUM_THREADS=1
export SDL_AUDIODRIVER=dummy
jobs=$(nproc)
# -noreset: by default the server resets whenever its last client leaves,
# closing the connections of clients still in their handshake; such a client's
# next write then fails (SIGPIPE in libxcb), so tests starting beside others
# that end died at random.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir build-test --output-on-failure -j "$jobs"
