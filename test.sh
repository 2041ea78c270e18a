#!/usr/bin/env bash
# Installs what is missing, checks the formatting and the engine's layers,
# builds with clang and the sanitizers (a warning in our own code fails the
# build) and runs every test. Tests that need a display run under Xvfb with
# Mesa's software OpenGL. Then GCC builds everything with the options players
# get (./run.sh's Release build): the game's tests run again there, and a
# player's first days on the real program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/check-format.sh
./scripts/check-layers.sh
# ccache finds the compiles of another checkout of the same sources: paths
# inside this one are hashed relative to it (the Release build's; the
# sanitized build's precompiled headers tie its compiles to this checkout).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# Both compilers see every source: clang (the fuzz build's compiler, see
# tests/fuzz/CMakeLists.txt) in the sanitized build, which precompiles the
# heaviest third-party headers and links with lld (the sanitized test programs
# take the default linker most of a minute each), and GCC in the Release
# build, where each source stands on its own includes.
cmake -S . -B build-test -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DBRUNCHLEY_SANITIZE=ON -DBRUNCHLEY_WARNINGS_AS_ERRORS=ON \
  -DBRUNCHLEY_PRECOMPILED_HEADERS=ON >/dev/null
cmake --build build-test
# The optimiser shows faults the sanitized build does not: the game's tests
# and the program itself also run as players get them.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRUNCHLEY_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-release

# The sanitizer runtime of Debian's clang guesses the size of a thread's
# dynamic TLS block from the 16 bytes before it when the block starts 16 bytes
# into a page, a layout of old C libraries. With ours that block is a heap
# chunk, so under load about one run in twenty of a group of OpenGL tests read
# garbage there and the leak check died at exit ("Tracer caught signal 11").
# Without the guess the blocks are still scanned, as the heap chunks they are.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LP_NUM_THREADS=1
export SDL_AUDIODRIVER=dummy
jobs=$(nproc)
# -noreset: by default the server resets whenever its last client leaves,
# closing the connections of clients still in their handshake; such a client's
# next write then fails (SIGPIPE in libxcb), so tests starting beside others
# that end died at random.
display="-screen 0 1280x1024x24 -noreset"
xvfb-run -a -s "$display" ctest --test-dir build-test --output-on-failure -j "$jobs"
xvfb-run -a -s "$display" ctest --test-dir build-release --output-on-failure -j "$jobs" -R '^game_tests[.]'
xvfb-run -a -s "$display" tests/smoke/first-days.sh build-release/bin/brunchley build-release
