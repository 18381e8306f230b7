#!/usr/bin/env bash
# Sets up a fresh machine with what the game needs, builds the game and its asset set
# (no tests, benchmarks or Windows build) and starts it. A later scripts/test.sh in the
# same folder turns the tests on in build/ and reuses everything built here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
# A build/ configured before keeps its choice of tests and benchmarks; a new one has
# neither, so it needs neither GoogleTest nor Google Benchmark.
options=()
[ -f build/CMakeCache.txt ] || options=(-DQRND_TESTS=OFF -DQRND_BENCH=OFF)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build build -j2 --target qrnd assets
cd build && exec ./qrnd
